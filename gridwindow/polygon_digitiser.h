#pragma once
// Digitising a polygon on the grid tiles, without the window: the "Digitize Polygon" menu's
// states, the polygon built from released map points, undo and clear, and saving it as a
// MapInfo table that becomes the window's overlay.

#include <memory>
#include <optional>
#include <string>

#include "data/mapinfo/polygon.h"
#include "platform/coordinate_system.h"

namespace tessaro {

// Which items of the "Digitize Polygon" menu are enabled.
struct DigitiseMenuState {
  bool start = true;   // "Start"
  bool end = false;    // "End save and load as overlay..."
  bool save = false;   // "Save..." (hidden)
  bool clear = false;  // "Clear"
  bool undo = true;    // "Undo Last Point"
  bool operator==(const DigitiseMenuState&) const = default;
};

// The file name the save dialog proposes and the settings value (section "Rastel") that keeps
// the overlay table.
inline constexpr const char* kDigitisedFileName = "Poly_Clip.tab";
inline constexpr const char* kOverlaySettingsName = "Overlay.FileName";
inline constexpr const char* kSavedTableStatus = "Saved MapInfo Table OK";

// What a save did.
struct DigitiseSaveResult {
  enum class Kind {
    NoPolygon,          // nothing to save
    Cancelled,          // the save dialog or the projection chooser was cancelled; all kept
    WriteFailed,        // the writer reported why; the polygon and the menu are kept
    Saved               // the table was written, digitising ended and the overlay setting written
  };
  Kind kind = Kind::NoPolygon;
  std::string path;  // with Saved: the table written, the window's new overlay
};

class PolygonDigitiser {
 public:
  PolygonDigitiser();
  ~PolygonDigitiser();

  const DigitiseMenuState& Menu() const { return menu_; }
  // Digitising is in progress while "End save and load as overlay..." is enabled.
  bool Digitising() const { return menu_.end; }
  // The polygon being digitised; null when there is none.
  const POLYGON* Polygon() const { return polygon_.get(); }

  // "Start": any polygon is replaced by a new empty one; End, Clear and Undo enabled, Start and
  // Save disabled.
  void Start();
  // "Clear": the polygon is freed and digitising ends; only Start stays enabled.
  void Clear();
  // A release while digitising: the polygon is made on first need; with a grid under the mouse
  // (hasPoint) the map point is added. True when a vertex was added (the tiles need a light pass).
  bool Release(bool hasPoint, double easting, double northing);
  // "Undo Last Point": removes the last vertex, and frees the polygon once none is left (the
  // next release starts a new one). False without a polygon (nothing to redraw).
  bool UndoLastPoint();
  // "End save and load as overlay...": Clear and Undo disabled, Save enabled, then Save. The
  // window redraws its tiles afterwards whatever the result. own: the projection the grids name,
  // which the chooser offers first.
  DigitiseSaveResult End(const std::string& currentFileName,
                         const std::optional<DataProjection>& own = std::nullopt);
  // "Save...": asks for the table (in the folder of currentFileName, "Poly_Clip.tab", suffix
  // "tab"), then for the projection; writes a copy of the polygon, closed, with the fields
  // "Line" (Char 20, empty) and "Length" (Float: the closed outline's length in map units) under
  // the chosen clause trimmed. Once written: Clear
  // and "Overlay.FileName" := the path. A cancelled dialog or chooser, or a failed write, keeps
  // the polygon and the menu as they are.
  DigitiseSaveResult Save(const std::string& currentFileName,
                          const std::optional<DataProjection>& own = std::nullopt);

 private:
  void NewPolygon();

  DigitiseMenuState menu_;
  std::unique_ptr<POLYGON> polygon_;
};

// The digitised polygon's look: the default style, magenta, vertex marks on.
void StyleDigitisedPolygon(POLYGON& polygon);

}  // namespace tessaro
