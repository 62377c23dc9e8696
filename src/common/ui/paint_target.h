#pragma once
// Where a painter paints, when pixels painted once may be copied in place of
// painting them again: the raster engine painting into an image at scale 1,
// moved by whole pixels and no more, opaque and painting over.  Anything else
// (a printer, a scaled or turned painter, a translucent one) is painted
// afresh by whoever asks.

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace dx {

// The image `painter` paints into, when it paints as above; null otherwise.
inline const QImage* plainPaintTarget(QPainter* painter) {
  QPaintEngine* engine = painter ? painter->paintEngine() : nullptr;
  QPaintDevice* target = engine ? engine->paintDevice() : nullptr;
  if (!target || engine->type() != QPaintEngine::Raster || target->devType() != QInternal::Image) return nullptr;
  const auto* image = static_cast<const QImage*>(target);
  if (image->devicePixelRatio() != 1.0 || painter->opacity() != 1.0 ||
      painter->compositionMode() != QPainter::CompositionMode_SourceOver)
    return nullptr;
  const QTransform& t = painter->deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
    return nullptr;
  return image;
}

}  // namespace dx
