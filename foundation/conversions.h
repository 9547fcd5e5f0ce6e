#pragma once
// Text and number conversions. None of these throws: every failure ends in the documented
// default. Numbers are read and written with "." whatever the locale.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// The number rule: blanks, one sign, digits, "." and digits, an exponent, blanks, nothing else.
// ToFloat refuses values beyond the single-precision range but returns the double value read,
// correctly rounded; a value too small for a double reads as 0.
double ToFloat(std::string_view text, double defaultValue);
double ToFloat0(std::string_view text);
// As ToFloat, within the double range.
double ToDouble(std::string_view text, double defaultValue);
// text as a whole number (an optional sign and digits, nothing else), else defaultValue.
int ToWholeNumber(std::string_view text, int defaultValue);
// As ToFloat; a text that is no number gives, with code set, the sum of the signed 8-bit codes
// of its last CodeCharCount characters.
double ToFloatOrCode(std::string_view text, double defaultValue, bool code);

// The integer rule: blanks, one sign, decimal digits or a hexadecimal form ($ff, 0x1F, x1F),
// 32-bit range, nothing after. Returns defaultValue otherwise.
std::int32_t ToInteger(std::string_view text, std::int32_t defaultValue);
// True for an integer text other than the null value -99999.
bool IsInteger(std::string_view text);
// True for a number text whose value is not the null value.
bool IsFloat(std::string_view text);

// The value printed with "%<width>.<decimals>f" (width 0: "%.<decimals>f"; negative width
// left-aligns; negative decimals count as 0).
std::string FloatText(double value, int width, int decimals);
// The value rounded to 15 significant digits: fixed notation from 0.0001 up to 1e15 ("0.00012",
// "12.5"), otherwise scientific ("1E20", "-1.5E-7"); trailing zeros dropped, zero is "0".
std::string CanonicalNumberText(double value);
// CanonicalNumberText written into out without a heap block; returns the characters written.
inline constexpr std::size_t kCanonicalNumberChars = 32;
std::size_t CanonicalNumberChars(double value, char (&out)[kCanonicalNumberChars]);
// The text reduced to a number's characters; a number gives its canonical text.
std::string NormaliseNumberText(std::string_view text, bool squeeze);
// The two integers of a format text: F10.3 gives 10 and 3, I5 gives 5 and 0, "" gives -1 and 0.
void SplitMajorMinor(std::string_view text, int& major, int& minor);
// The pieces between one-character delimiters; always at least one piece.
std::vector<std::string> SplitToList(std::string_view text, std::string_view delimiter);

// Bytes in the file; 0 when its status cannot be read.
std::int64_t FileSize64(const std::string& path);
// "1023.00 bytes", "1.50 KB" ... "EB".
std::string FileSizeText(const std::string& path);
// The same text for a size in bytes.
std::string SizeText(std::int64_t bytes);
// prefix + the program's version with 1 to 4 parts (other counts give 4).
std::string VersionString(std::string_view prefix, int parts);
// The process's current folder with "/" separators, without and with a trailing "/".
std::string CurrentFolder();
std::string CurrentFolderWithSlash();

// The nearest integer, halves away from zero.
std::int64_t RoundHalfAway(double value);

}  // namespace tessaro
