#include "app/ui/about_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>

#include "app/ui/form_fonts.h"
#include "app/version_check.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "platform/shell.h"
#include "platform/text_codec.h"

namespace tessaro {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
  QFont font = this->font();
  font.setBold(true);
  font.setUnderline(true);
  setFont(font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, Qt::blue);
  setPalette(palette);
  setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

TFormAbout::TFormAbout(QWidget* owner) : QDialog(owner) {
  setObjectName("FormAbout");
  setFont(SansFont());
  setFixedSize(517, 215);

  ImageIcon = new QLabel(this);
  ImageIcon->setObjectName("ImageIcon");
  ImageIcon->setFixedSize(32, 32);
  ImageIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));

  LabelProduct = new QLabel(this);
  LabelProduct->setObjectName("LabelProduct");
  QFont productFont = font();
  productFont.setBold(true);
  productFont.setPixelSize(21);
  LabelProduct->setFont(productFont);
  LabelProduct->setText(DisplayText(ProductName()));

  LabelVersion = new QLabel("Version", this);
  LabelVersion->setObjectName("LabelVersion");

  LabelLink = new LinkLabel(this);
  LabelLink->setObjectName("LabelLink");
  LabelLink->setVisible(false);

  LabelHome = new LinkLabel(this);
  LabelHome->setObjectName("LabelHome");

  LabelDescription = new QLabel(this);
  LabelDescription->setObjectName("LabelDescription");
  QFont descriptionFont = font();
  descriptionFont.setItalic(true);
  descriptionFont.setPixelSize(16);
  LabelDescription->setFont(descriptionFont);
  LabelDescription->setAlignment(Qt::AlignCenter);
  LabelDescription->setText(DisplayText(ProductDescription()));

  ButtonClose = new QPushButton("Continue", this);
  ButtonClose->setObjectName("ButtonClose");
  ButtonClose->setDefault(true);

  auto* layout = new QGridLayout(this);
  layout->addWidget(ImageIcon, 0, 0, 2, 1, Qt::AlignTop);
  layout->addWidget(LabelProduct, 0, 1);
  layout->addWidget(LabelVersion, 1, 1);
  layout->addWidget(LabelDescription, 2, 0, 1, 3);
  layout->addWidget(LabelLink, 3, 0, 1, 3);
  layout->addWidget(LabelHome, 4, 0, 1, 3);
  layout->addWidget(ButtonClose, 5, 2, Qt::AlignRight);
  layout->setColumnStretch(1, 1);

  connect(LabelLink, &LinkLabel::clicked, this, &TFormAbout::LabelLinkClick);
  connect(LabelHome, &LinkLabel::clicked, this, &TFormAbout::LabelHomeClick);
  connect(ButtonClose, &QPushButton::clicked, this, &TFormAbout::ButtonCloseClick);
}

void TFormAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TFormAbout::FormShow() {
  const std::string version = VersionString("v", 4);
  setWindowTitle(DisplayText("About " + std::string(ProductName()) + ": " + version));
  LabelVersion->setText(DisplayText(version));
  ShowNewVersionLink();
}

void TFormAbout::ShowNewVersionLink() {
  const std::string host = UpdateHost();
  OrvVersion check(host);
  LabelLink->setText(DisplayText("New Version Available: " + check.LatestVersionText()));
  LabelLink->setVisible(!check.IsUpToDate());
  LabelHome->setText(DisplayText(HomeAddress(host)));
  LabelHome->setVisible(!host.empty());
}

void TFormAbout::LabelLinkClick() {
  const std::string address = DownloadsAddress(UpdateHost());
  if (!address.empty()) Shell().OpenDocument(address);
}

void TFormAbout::LabelHomeClick() {
  const std::string address = HomeAddress(UpdateHost());
  if (!address.empty()) Shell().OpenDocument(address);
}

void TFormAbout::ButtonCloseClick() { accept(); }

}  // namespace tessaro
