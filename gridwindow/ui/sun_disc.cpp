#include "gridwindow/ui/sun_disc.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tessaro {

SunDisc::SunDisc(QWidget* parent) : QWidget(parent) {
  setObjectName("ShapeSunAngle");
  setFixedSize(kSide, kSide);
  reading_ = SunFromDiscPosition(sunCentre_.x(), sunCentre_.y(), kSide, kSide);
}

void SunDisc::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(kSide / 2.0, kSide / 2.0);
  const auto circle = [&](double diameter, const QColor& fill) {
    painter.setBrush(fill.isValid() ? QBrush(fill) : Qt::NoBrush);
    painter.drawEllipse(centre, diameter / 2 - 0.5, diameter / 2 - 0.5);
  };
  painter.setPen(Qt::black);
  circle(150, QColor(Qt::gray));
  circle(100, QColor(0xC0, 0xC0, 0xC0));  // silver
  circle(50, QColor(Qt::white));
  circle(100, QColor());  // outlines over the fills
  circle(50, QColor());
  painter.setRenderHint(QPainter::Antialiasing, false);  // the cross on whole pixels
  painter.drawLine(0, kSide / 2, kSide, kSide / 2);
  painter.drawLine(kSide / 2, 0, kSide / 2, kSide);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::yellow);
  painter.drawEllipse(QRectF(sunCentre_.x() - kSunSide / 2, sunCentre_.y() - kSunSide / 2, kSunSide, kSunSide));
}

void SunDisc::mousePressEvent(QMouseEvent* event) { Place(event->position().toPoint()); }

void SunDisc::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint position = event->position().toPoint();
  sunCentre_ = position;
  update();
  emit dragged(position.x(), position.y());
  Place(position);
}

void SunDisc::Place(QPoint position) {
  // Positions are those of the disc, also for a press on the sun itself.
  reading_ = SunFromDiscPosition(position.x(), position.y(), width(), height());
  emit readingChanged(reading_);
  pending_ = reading_;
  SendPending();
}

void SunDisc::ComputationDone() {
  computing_ = false;
  SendPending();
}

void SunDisc::SendPending() {
  // A receiver that finishes inside the signal calls ComputationDone from within; the loop here
  // then sends what arrived meanwhile instead of nesting.
  if (sending_) return;
  sending_ = true;
  while (!computing_ && pending_) {
    const SunReading next = *pending_;
    pending_.reset();
    computing_ = true;
    emit sunChosen(next.azimuth, next.inclination);
  }
  sending_ = false;
}

SunPanel::SunPanel(QWidget* parent)
    : QWidget(parent), disc_(new SunDisc(this)), azimuth_(new QLabel(this)), inclination_(new QLabel(this)) {
  setObjectName("PanelSun");
  azimuth_->setObjectName("LabelAz");
  inclination_->setObjectName("LabelInc");
  auto* labels = new QVBoxLayout;
  labels->addWidget(azimuth_);
  labels->addWidget(inclination_);
  labels->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(disc_);
  layout->addLayout(labels);
  layout->addStretch();
  const auto show = [this](const SunReading& reading) {
    azimuth_->setText(QString::fromStdString(reading.azimuthText));
    inclination_->setText(QString::fromStdString(reading.inclinationText));
  };
  show(disc_->Reading());
  connect(disc_, &SunDisc::readingChanged, this, show);
}

}  // namespace tessaro
