#include "common/ui/report/report_render.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace dx::report {

namespace render_detail {

constexpr double kMarginMm = 10;
constexpr int kPdfResolution = 600;

QString bodyFamily() {
  static const QString family = [] {
    const QStringList families = QFontDatabase::families();
    for (const char* f : {"DejaVu Sans", "Liberation Sans", "Arial"})
      if (families.contains(QLatin1String(f))) return QString(f);
    return QString();
  }();
  return family;
}

// A font with the glyphs and advances of its characters kept, so that a
// line of digits and letters is measured and drawn without being laid out
// (shaped) each time: report cells are short runs of Latin and Cyrillic
// letters, digits and signs.
class MeasuredFont {
 public:
  MeasuredFont(double pt, bool bold, QPaintDevice* dev) {
    if (!bodyFamily().isEmpty()) font_.setFamily(bodyFamily());
    font_.setStyleHint(QFont::SansSerif);
    font_.setPointSizeF(pt);
    font_.setBold(bold);
    font_.setKerning(false);
    metrics_.emplace(font_, dev);
    raw_ = QRawFont::fromFont(QFont(font_, dev));
  }
  const QFont& font() const { return font_; }
  double ascent() const { return metrics_->ascent(); }
  double height() const { return metrics_->height(); }
  double width(const QString& s) const {
    double w = 0;
    for (const QChar c : s) w += glyph(c).advance;
    return w;
  }
  // The text, cut with an ellipsis where it is wider than `available`.
  QString fit(const QString& s, double available) const {
    if (width(s) <= available) return s;
    const QChar dots(0x2026);
    const double dotsWidth = glyph(dots).advance;
    double w = 0;
    int n = 0;
    for (const QChar c : s) {
      const double a = glyph(c).advance;
      if (w + a + dotsWidth > available) break;
      w += a;
      ++n;
    }
    return s.left(n) + dots;
  }
  // Adds the glyphs of `s`, its baseline's left end at `at`, to a run.
  // False when the font lacks one of its characters.
  bool appendGlyphs(QList<quint32>& indexes, QList<QPointF>& positions, QPointF at, const QString& s) const {
    if (!raw_.isValid()) return false;
    const qsizetype mark = indexes.size();
    double x = at.x();
    for (const QChar c : s) {
      const Glyph& g = glyph(c);
      if (g.index == 0 && !c.isSpace()) {
        indexes.resize(mark);
        positions.resize(mark);
        return false;
      }
      indexes << g.index;
      positions << QPointF(x, at.y());
      x += g.advance;
    }
    return true;
  }
  const QRawFont& raw() const { return raw_; }

 private:
  struct Glyph {
    quint32 index = 0;
    double advance = 0;
    bool known = false;
  };
  // Latin and Cyrillic letters, digits and signs are kept in a table.
  static constexpr char16_t kDirect = 0x500;
  const Glyph& glyph(QChar c) const {
    const char16_t u = c.unicode();
    if (u < kDirect && direct_[u].known) return direct_[u];
    if (u >= kDirect)
      if (auto it = glyphs_.constFind(u); it != glyphs_.constEnd()) return *it;
    Glyph g;
    g.known = true;
    if (raw_.isValid()) {
      const QList<quint32> idx = raw_.glyphIndexesForString(QString(c));
      g.index = idx.value(0);
      const QList<QPointF> adv = raw_.advancesForGlyphIndexes(idx, QRawFont::SeparateAdvances);
      g.advance = adv.isEmpty() ? 0 : adv.first().x();
      if (g.index == 0) g.advance = metrics_->horizontalAdvance(c);
    } else {
      g.advance = metrics_->horizontalAdvance(c);
    }
    if (u < kDirect) return direct_[u] = g;
    return *glyphs_.insert(u, g);
  }

  QFont font_;
  std::optional<QFontMetricsF> metrics_;
  QRawFont raw_;
  mutable std::array<Glyph, kDirect> direct_{};
  mutable QHash<char16_t, Glyph> glyphs_;
};

// The texts of one report line in one font, drawn as a single glyph run.
class GlyphLine {
 public:
  GlyphLine(QPainter& p, const MeasuredFont& f) : p_(p), f_(f) {}
  ~GlyphLine() { flush(); }
  void add(QPointF at, const QString& s) {
    if (f_.appendGlyphs(indexes_, positions_, at, s)) return;
    p_.setFont(f_.font());  // a character the font lacks: laid out by Qt
    p_.drawText(at, s);
  }
  void flush() {
    if (indexes_.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(f_.raw());
    run.setGlyphIndexes(indexes_);
    run.setPositions(positions_);
    p_.drawGlyphRun(QPointF(0, 0), run);
    indexes_.clear();
    positions_.clear();
  }

 private:
  QPainter& p_;
  const MeasuredFont& f_;
  QList<quint32> indexes_;
  QList<QPointF> positions_;
};

class Layout {
 public:
  Layout(const PreparedReport& r, QPaintDevice* dev)
      : r_(r),
        body_(r.fontPt, false, dev),
        bold_(r.fontPt, true, dev),
        title_(r.fontPt + 4, true, dev) {
    mm_ = dev->logicalDpiX() / 25.4;
    width_ = dev->width();
    height_ = dev->height();
    line_ = body_.height() + 0.8 * mm_;
    titleLine_ = title_.height() + 1.0 * mm_;
    pad_ = 1.0 * mm_;

    double total = 0;
    for (const ShownColumn& c : r.columns) total += c.widthMm * mm_;
    const double scale = total > width_ ? width_ / total : 1.0;
    double x = 0;
    for (const ShownColumn& c : r.columns) {
      const double w = c.widthMm * mm_ * scale;
      colX_.push_back(x);
      colW_.push_back(w);
      x += w;
    }
    tableWidth_ = x;

    headerHeight_ = r.titles.size() * titleLine_ + r.headings.size() * line_ + 1.5 * mm_ + line_ + 1.5 * mm_;
    footerHeight_ = r.footer ? line_ + 2 * mm_ : 0;
    const double body = height_ - headerHeight_ - footerHeight_;
    perPage_ = std::max(1, static_cast<int>(std::floor(body / line_)));
    paginate();
  }

  int pages() const { return static_cast<int>(pages_.size()); }

  void paintPage(QPainter& p, int page) const {
    const int pages = this->pages();
    double y = 0;
    for (const ShownLine& l : r_.titles) {
      drawLine(p, title_, l.text(page + 1, pages), l.align, 0, width_, y);
      y += titleLine_;
    }
    for (const ShownLine& l : r_.headings) {
      drawLine(p, l.bold ? bold_ : body_, l.text(page + 1, pages), l.align, 0, width_, y);
      y += line_;
    }
    y += 1.5 * mm_;
    p.setPen(Qt::black);
    {
      GlyphLine line(p, bold_);
      for (size_t c = 0; c < r_.columns.size(); ++c)
        drawCell(line, bold_, r_.columns[c].caption, r_.columns[c].align, colX_[c], colW_[c], y);
    }
    y += line_;
    p.setPen(QPen(Qt::black, std::max(1.0, 0.25 * mm_)));
    p.drawLine(QPointF(0, y), QPointF(tableWidth_, y));
    y += 1.5 * mm_;

    const auto [from, to] = pages_[page];
    const QPen thin(Qt::black, std::max(1.0, 0.15 * mm_));
    for (int i = from; i < to; ++i) {
      const Band& b = r_.bands[i];
      switch (b.kind) {
        case Band::Detail: {
          p.setPen(Qt::black);
          GlyphLine line(p, body_);
          for (size_t c = 0; c < r_.columns.size() && c < static_cast<size_t>(b.cells.size()); ++c)
            drawCell(line, body_, b.cells[c], r_.columns[c].align, colX_[c], colW_[c], y);
          break;
        }
        case Band::GroupHeader:
          drawLine(p, bold_, b.text, Align::Left, b.level * 3 * mm_, width_ - b.level * 3 * mm_, y);
          break;
        case Band::GroupFooter:
        case Band::Totals: {
          p.setPen(thin);
          double left = tableWidth_;
          for (size_t c = 0; c < r_.columns.size(); ++c)
            if (c < static_cast<size_t>(b.cells.size()) && !b.cells[c].isEmpty()) left = std::min(left, colX_[c]);
          p.drawLine(QPointF(left, y), QPointF(tableWidth_, y));
          const double indent = b.kind == Band::GroupFooter ? b.level * 3 * mm_ : 0;
          drawLine(p, bold_, b.text, Align::Left, indent, std::max(0.0, left - indent), y);
          p.setPen(Qt::black);
          GlyphLine line(p, bold_);
          for (size_t c = 0; c < r_.columns.size() && c < static_cast<size_t>(b.cells.size()); ++c)
            if (!b.cells[c].isEmpty()) drawCell(line, bold_, b.cells[c], r_.columns[c].align, colX_[c], colW_[c], y);
          break;
        }
      }
      y += line_;
    }

    if (r_.footer) {
      const double fy = height_ - line_;
      p.setPen(QPen(Qt::black, std::max(1.0, 0.15 * mm_)));
      p.drawLine(QPointF(0, fy - 0.5 * mm_), QPointF(width_, fy - 0.5 * mm_));
      drawLine(p, body_, r_.footer->text(page + 1, pages), r_.footer->align, 0, width_, fy);
    }
  }

 private:
  void paginate() {
    const int n = static_cast<int>(r_.bands.size());
    int start = 0;
    while (start < n) {
      int end = std::min(n, start + perPage_);
      // A group header does not stay alone at the foot of a page.
      while (end < n && end - 1 > start && r_.bands[end - 1].kind == Band::GroupHeader) --end;
      pages_.push_back({start, end});
      start = end;
    }
    if (pages_.empty()) pages_.push_back({0, 0});
  }

  void drawCell(GlyphLine& line, const MeasuredFont& f, const QString& text, Align a, double x, double w,
                double y) const {
    if (text.isEmpty()) return;
    const double avail = std::max(0.0, w - 2 * pad_);
    const QString s = f.fit(text, avail);
    const double tw = f.width(s);
    double tx = x + pad_;
    if (a == Align::Right) tx = x + w - pad_ - tw;
    else if (a == Align::Center) tx = x + (w - tw) / 2;
    line.add(QPointF(tx, y + f.ascent()), s);
  }

  void drawLine(QPainter& p, const MeasuredFont& f, const QString& text, Align a, double x, double w,
                double y) const {
    if (text.isEmpty() || w <= 0) return;
    const QString s = f.fit(text, w);
    const double tw = f.width(s);
    double tx = x;
    if (a == Align::Right) tx = x + w - tw;
    else if (a == Align::Center) tx = x + (w - tw) / 2;
    p.setPen(Qt::black);
    GlyphLine(p, f).add(QPointF(tx, y + f.ascent()), s);
  }

  const PreparedReport& r_;
  MeasuredFont body_, bold_, title_;
  double mm_ = 1, width_ = 0, height_ = 0, line_ = 1, titleLine_ = 1, pad_ = 0;
  double headerHeight_ = 0, footerHeight_ = 0, tableWidth_ = 0;
  int perPage_ = 1;
  std::vector<double> colX_, colW_;
  std::vector<std::pair<int, int>> pages_;
};

}  // namespace render_detail

void setupPage(const PreparedReport& report, QPagedPaintDevice* device) {
  const double m = render_detail::kMarginMm;
  device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                    report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                    QMarginsF(m, m, m, m), QPageLayout::Millimeter));
}

int pageCount(const PreparedReport& report, QPagedPaintDevice* device) {
  return render_detail::Layout(report, device).pages();
}

bool paintReport(const PreparedReport& report, QPagedPaintDevice* device) {
  render_detail::Layout layout(report, device);
  QPainter p;
  if (!p.begin(device)) return false;
  for (int i = 0; i < layout.pages(); ++i) {
    if (i > 0) device->newPage();
    layout.paintPage(p, i);
  }
  return p.end();
}

bool renderToPdf(const PreparedReport& report, const QString& path, QString* error) {
  QPdfWriter writer(path);
  writer.setResolution(render_detail::kPdfResolution);
  writer.setTitle(report.windowTitle);
  writer.setCreator("Dumarix");
  setupPage(report, &writer);
  if (!paintReport(report, &writer)) {
    if (error) *error = QString("PDF datotekata ne moze da se zapise: %1").arg(path);
    return false;
  }
  return true;
}

int pdfPageCount(const PreparedReport& report) {
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  QPdfWriter writer(&sink);
  writer.setResolution(render_detail::kPdfResolution);
  setupPage(report, &writer);
  return pageCount(report, &writer);
}

bool printReport(const PreparedReport& report, int copies, QString* error) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    if (error) *error = "Nema postaveno pecatac na ovoj kompjuter.";
    return false;
  }
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(report.windowTitle);
  printer.setCopyCount(std::max(1, copies));
  setupPage(report, &printer);
  if (!paintReport(report, &printer)) {
    if (error) *error = QString("Izvestajot ne moze da se ispecati na %1.").arg(info.printerName());
    return false;
  }
  return true;
}

}  // namespace dx::report
