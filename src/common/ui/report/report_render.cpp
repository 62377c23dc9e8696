#include "common/ui/report/report_render.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <memory>
#include <QPrinterInfo>
#include <QRawFont>
#include <algorithm>
#include <cmath>

namespace dx::report {

namespace render_detail {

constexpr double kMarginMm = 10;
constexpr int kPdfResolution = 600;
// The smallest size the body text is brought down to so that the columns fit
// the page.
constexpr double kSmallestPt = 6;
// Widths are sums of glyph advances; a text measured into its own width
// fits it, whatever the last bit of the arithmetic.
constexpr double kSlack = 0.01;
// A form's framed fields: the caption's size and the least it is set in,
// the room inside the frame, the gap between the form and its lines.
constexpr double kCaptionPt = 6.5;
constexpr double kSmallestCaptionPt = 5;
constexpr double kFramePadMm = 1.2;
constexpr double kFormGapMm = 4;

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
// letters, digits and signs.  What it measures is exactly what it draws.
class MeasuredFont {
 public:
  MeasuredFont(double pt, bool bold, QPaintDevice* dev) : dpi_(dev->logicalDpiY()) {
    if (!bodyFamily().isEmpty()) font_.setFamily(bodyFamily());
    font_.setStyleHint(QFont::SansSerif);
    font_.setPointSizeF(pt);
    font_.setBold(bold);
    font_.setKerning(false);
    metrics_.emplace(font_, dev);
    raw_ = QRawFont::fromFont(QFont(font_, dev));
  }
  const QFont& font() const { return font_; }
  // The resolution of the paper the font was measured for.
  double dpi() const { return dpi_; }
  double ascent() const { return metrics_->ascent(); }
  double height() const { return metrics_->height(); }
  double advance(QChar c) const { return glyph(c).advance; }
  double width(QStringView s) const {
    double w = 0;
    for (const QChar c : s) w += glyph(c).advance;
    return w;
  }
  // The text, cut with an ellipsis where it is wider than `available`.
  QString fit(const QString& s, double available) const {
    if (width(s) <= available + kSlack) return s;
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

  double dpi_;
  QFont font_;
  std::optional<QFontMetricsF> metrics_;
  QRawFont raw_;
  mutable std::array<Glyph, kDirect> direct_{};
  mutable QHash<char16_t, Glyph> glyphs_;
};

// A text broken into lines no wider than `width`: at blanks where it can,
// inside a word only where the word alone is wider than the line.  Blanks at
// the start of the text stay (" PS" is not "PS"); blanks where a line breaks
// go.  A text that fits stays one line.
QStringList wrap(const MeasuredFont& f, const QString& text, double width) {
  if (f.width(text) <= width + kSlack) return {text};
  QStringList lines;
  const int n = static_cast<int>(text.size());
  int start = 0;
  while (start < n) {
    double w = 0;
    int end = start;
    int lastBreak = -1;  // the blank after which the line may end
    while (end < n) {
      const QChar c = text.at(end);
      const double a = f.advance(c);
      if (c == ' ' && end > start && text.at(end - 1) != ' ') lastBreak = end;
      if (w + a > width + kSlack && end > start) break;
      w += a;
      ++end;
    }
    if (end < n && lastBreak > start) end = lastBreak;
    lines << text.mid(start, end - start);
    start = end;
    while (start < n && text.at(start) == ' ') ++start;
  }
  if (lines.isEmpty()) lines << QString();
  return lines;
}

// The width of a text set on at most two lines, broken at the blank that
// leaves the wider line narrowest.
double twoLineWidth(const MeasuredFont& f, const QString& text) {
  double best = f.width(text);
  for (qsizetype i = text.indexOf(' '); i > 0; i = text.indexOf(' ', i + 1))
    best = std::min(best, std::max(f.width(QStringView(text).left(i).trimmed()),
                                   f.width(QStringView(text).mid(i + 1).trimmed())));
  return best;
}

// The width of the widest word of a text.
double widestWord(const MeasuredFont& f, const QString& text) {
  double w = 0;
  for (const QStringView word : QStringView(text).split(u' ', Qt::SkipEmptyParts)) w = std::max(w, f.width(word));
  return w;
}

// The texts of one report line in one font, drawn as a single glyph run.
class GlyphLine {
 public:
  GlyphLine(QPainter& p, const MeasuredFont& f) : p_(p), f_(f) {}
  ~GlyphLine() { flush(); }
  void add(QPointF at, const QString& s) {
    if (f_.appendGlyphs(indexes_, positions_, at, s)) return;
    // A character the font lacks: laid out by Qt, in the size the paper
    // measures, whatever the resolution of the device under the painter's
    // scale.
    QFont font = f_.font();
    font.setPointSizeF(font.pointSizeF() * f_.dpi() / std::max(1, p_.device()->logicalDpiY()));
    p_.setFont(font);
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

// The page numbers a page header or footer is measured with.
constexpr int kWidestPage = 8888;
// A text column narrower than this many digits reads badly: the other
// columns set their captions on two lines first.
constexpr double kComfortableChars = 24;
// Above the signatures, and the room to sign in above their lines.
constexpr double kSignatureGapMm = 10;
constexpr double kSignatureRoomMm = 12;

// Lays a report out on a device: the width of every column and the lines of
// every text, so that no caption, heading or value is cut.  Columns get the
// room their caption and their widest value need (never less than the
// template gives them, as long as the page is wide enough); when the page is
// too narrow, the text columns give way and their values wrap onto more
// lines, and when even that is not enough the whole table is set in a
// smaller size.  What still does not fit is cut with "…" and listed in
// cuts().
class Layout {
 public:
  Layout(const PreparedReport& r, QPaintDevice* dev) : r_(r), title_(r.fontPt + 4, true, dev) {
    mm_ = dev->logicalDpiX() / 25.4;
    width_ = dev->width();
    height_ = dev->height();
    pad_ = 1.0 * mm_;
    titleLine_ = title_.height() + 1.0 * mm_;
    if (!r.placed.empty()) {
      layForm(dev);
      // A form alone is its page; the lines of one go under it.
      if (r.columns.empty()) {
        pages_.push_back({0, 0});
        return;
      }
    }
    double pt = r.fontPt;
    for (;;) {
      body_.emplace(pt, false, dev);
      bold_.emplace(pt, true, dev);
      if (placeColumns(pt <= kSmallestPt) || pt <= kSmallestPt) break;
      pt = std::max(kSmallestPt, pt - 0.5);
    }
    bodyPt_ = pt;
    line_ = body_->height() + 0.8 * mm_;
    breakTexts();
    paginate();
  }

  int pages() const { return static_cast<int>(pages_.size()); }
  const std::vector<CutText>& cuts() const { return cuts_; }
  double bodyPt() const { return bodyPt_; }

  void paintPage(QPainter& p, int page, PaintedPage* painted = nullptr) const {
    if (painted && r_.footer) painted->footer = r_.footer->text(page + 1, pages());
    if (!r_.placed.empty() && r_.columns.empty()) {
      paintForm(p);
      return;
    }
    const int pages = this->pages();
    double y = 0;
    if (!r_.placed.empty() && page == 0) {
      paintForm(p);
      y = formBottom_ + kFormGapMm * mm_;
    }
    for (const HeaderPart& part : headerParts()) {
      switch (part.kind) {
        case HeaderPart::Title: {
          const ShownLine& l = r_.titles[part.index];
          y = drawWrapped(p, title_, l.text(page + 1, pages), l.align, 0, width_, y, titleLine_);
          break;
        }
        case HeaderPart::Heading: {
          const ShownLine& l = r_.headings[part.index];
          y = drawWrapped(p, l.bold ? *bold_ : *body_, l.text(page + 1, pages), l.align, 0, width_, y, line_);
          break;
        }
        case HeaderPart::Block:
          if (page == 0) y = drawBlock(p, blocks_[part.index], y);
          break;
      }
    }
    const auto [from, to] = pages_[page];
    // A page that holds only the summary and the signatures has no column
    // captions.
    if (from == to && !r_.bands.empty()) {
      drawTail(p, y);
      drawFooter(p, page);
      return;
    }
    y += 1.5 * mm_;
    p.setPen(Qt::black);
    {
      // Captions on two lines stand above those on one.
      GlyphLine line(p, *bold_);
      for (size_t c = 0; c < captions_.size(); ++c) {
        const double top = y + captionHeight_ - captions_[c].size() * line_;
        for (int l = 0; l < captions_[c].size(); ++l)
          drawCell(line, *bold_, captions_[c][l], r_.columns[c].align, colX_[c], colW_[c], top + l * line_);
      }
    }
    y += captionHeight_;
    p.setPen(QPen(Qt::black, std::max(1.0, 0.25 * mm_)));
    p.drawLine(QPointF(0, y), QPointF(tableWidth_, y));
    y += 1.5 * mm_;

    const QPen thin(Qt::black, std::max(1.0, 0.15 * mm_));
    for (int i = from; i < to; ++i) {
      const Band& b = r_.bands[i];
      const Broken& k = broken_[i];
      switch (b.kind) {
        case Band::Detail: {
          if (painted) {
            if (painted->firstRow == 0) {
              painted->firstRow = rowOf_[i];
              painted->firstText = b.cells.value(0);
            }
            painted->lastRow = rowOf_[i];
            painted->lastText = b.cells.value(0);
          }
          p.setPen(Qt::black);
          GlyphLine line(p, *body_);
          for (size_t c = 0; c < k.cells.size(); ++c)
            for (int l = 0; l < k.cells[c].size(); ++l)
              drawCell(line, *body_, k.cells[c][l], r_.columns[c].align, colX_[c], colW_[c], y + l * line_);
          break;
        }
        case Band::GroupHeader: {
          p.setPen(Qt::black);
          GlyphLine line(p, *bold_);
          const double x = b.level * 3 * mm_;
          for (int l = 0; l < k.label.size(); ++l) drawText(line, *bold_, k.label[l], Align::Left, x, width_ - x, y + l * line_);
          break;
        }
        case Band::GroupFooter:
        case Band::Totals: {
          p.setPen(thin);
          const double sumsY = k.labelAbove ? y + k.label.size() * line_ : y;
          p.drawLine(QPointF(k.left, y), QPointF(tableWidth_, y));
          p.setPen(Qt::black);
          GlyphLine line(p, *bold_);
          const double labelWidth = k.labelAbove ? tableWidth_ - k.indent : k.left - k.indent;
          for (int l = 0; l < k.label.size(); ++l)
            drawText(line, *bold_, k.label[l], Align::Left, k.indent, labelWidth, y + l * line_);
          for (size_t c = 0; c < r_.columns.size() && c < static_cast<size_t>(b.cells.size()); ++c)
            if (!b.cells[c].isEmpty()) drawCell(line, *bold_, b.cells[c], r_.columns[c].align, colX_[c], colW_[c], sumsY);
          break;
        }
      }
      y += k.height;
    }
    if (page == pages - 1) drawTail(p, y);
    drawFooter(p, page);
  }

  void drawFooter(QPainter& p, int page) const {
    if (!r_.footer) return;
    const QStringList lines = wrap(*body_, r_.footer->text(page + 1, pages()), width_);
    double fy = height_ - lines.size() * line_;
    p.setPen(QPen(Qt::black, std::max(1.0, 0.15 * mm_)));
    p.drawLine(QPointF(0, fy - 0.5 * mm_), QPointF(width_, fy - 0.5 * mm_));
    p.setPen(Qt::black);
    GlyphLine line(p, *body_);
    for (const QString& l : lines) {
      drawText(line, *body_, l, r_.footer->align, 0, width_, fy);
      fy += line_;
    }
  }

 private:
  // A band broken into lines.
  struct Broken {
    std::vector<QStringList> cells;  // detail: the lines of every cell
    QStringList label;               // group header, footer and totals text
    bool labelAbove = false;         // the label on lines of its own above the sums
    double indent = 0, left = 0;     // footers and totals: where the label starts, where the sums start
    double height = 0;
  };

  // A block laid out: for each column its caption's lines and its lines.
  struct BlockSide {
    double x = 0, width = 0, labelWidth = 0;
    QStringList caption;
    struct Line {
      QStringList label, text;
      bool bold = false;
    };
    std::vector<Line> lines;
    double height = 0;
  };
  struct LaidBlock {
    BlockSide side[2];
    double height = 0;
  };
  // The summary and the signatures after the last line.
  struct SummaryRow {
    QStringList label;
    QString amount;
    bool bold = false;
  };

  double cellRoom(size_t c) const { return std::max(0.0, colW_[c] - 2 * pad_); }

  std::vector<HeaderPart> headerParts() const {
    if (!r_.header.empty()) return r_.header;
    std::vector<HeaderPart> parts;
    for (size_t i = 0; i < r_.titles.size(); ++i) parts.push_back({HeaderPart::Title, static_cast<int>(i)});
    for (size_t i = 0; i < r_.headings.size(); ++i) parts.push_back({HeaderPart::Heading, static_cast<int>(i)});
    return parts;
  }

  // Lays out a block: two columns side by side, or one across the page when
  // the other has nothing; in each the labels in a column of their own (at
  // most about half of it), the texts beside them wrapped.
  LaidBlock layBlock(const ShownBlock& b, int index) {
    LaidBlock out;
    const double gap = 8 * mm_;
    auto used = [&b](int side) { return !b.caption[side].isEmpty() || !b.lines[side].empty(); };
    const bool both = used(0) && used(1);
    const QString place = QString("block %1").arg(index + 1);
    for (int side = 0; side < 2; ++side) {
      BlockSide& s = out.side[side];
      if (!used(side)) continue;
      s.width = both ? (width_ - gap) / 2 : width_;
      s.x = both && side == 1 ? s.width + gap : 0;
      if (!b.caption[side].isEmpty()) s.caption = lines(*bold_, b.caption[side], s.width, place);
      double label = 0;
      for (const ShownBlock::Line& l : b.lines[side])
        if (!l.label.isEmpty()) label = std::max(label, body_->width(l.label) + 1.5 * mm_);
      s.labelWidth = std::min(label, 0.45 * s.width);
      s.height = s.caption.isEmpty() ? 0 : s.caption.size() * line_ + 1.0 * mm_;
      for (const ShownBlock::Line& l : b.lines[side]) {
        BlockSide::Line laid;
        laid.bold = l.bold;
        const double textX = l.label.isEmpty() ? 0 : s.labelWidth;
        if (!l.label.isEmpty()) laid.label = lines(*body_, l.label, s.labelWidth - 1.5 * mm_, place);
        laid.text = lines(l.bold ? *bold_ : *body_, l.text, s.width - textX, place);
        s.height += std::max(laid.label.size(), laid.text.size()) * line_;
        s.lines.push_back(laid);
      }
      out.height = std::max(out.height, s.height);
    }
    out.height += 2 * mm_;
    return out;
  }

  double drawBlock(QPainter& p, const LaidBlock& b, double top) const {
    for (const BlockSide& s : b.side) {
      double y = top;
      if (!s.caption.isEmpty()) {
        p.setPen(Qt::black);
        {
          GlyphLine line(p, *bold_);
          for (const QString& c : s.caption) {
            drawText(line, *bold_, c, Align::Left, s.x, s.width, y);
            y += line_;
          }
        }
        p.setPen(QPen(Qt::black, std::max(1.0, 0.15 * mm_)));
        p.drawLine(QPointF(s.x, y + 0.2 * mm_), QPointF(s.x + s.width, y + 0.2 * mm_));
        y += 1.0 * mm_;
      }
      p.setPen(Qt::black);
      for (const BlockSide::Line& l : s.lines) {
        {
          GlyphLine line(p, *body_);
          for (int i = 0; i < l.label.size(); ++i) drawText(line, *body_, l.label[i], Align::Left, s.x, s.labelWidth, y + i * line_);
        }
        const MeasuredFont& f = l.bold ? *bold_ : *body_;
        const double x = l.label.isEmpty() ? s.x : s.x + s.labelWidth;
        GlyphLine line(p, f);
        for (int i = 0; i < l.text.size(); ++i) drawText(line, f, l.text[i], Align::Left, x, s.x + s.width - x, y + i * line_);
        y += std::max(l.label.size(), l.text.size()) * line_;
      }
    }
    return top + b.height;
  }

  // The summary at the right edge of the table, its labels in a column
  // before the amounts; then the signatures side by side across the page.
  void layTail() {
    tailHeight_ = 0;
    if (!r_.summary.empty()) {
      double labels = 0, amounts = 0;
      for (const SummaryLine& l : r_.summary) {
        const MeasuredFont& f = l.bold ? *bold_ : *body_;
        labels = std::max(labels, f.width(l.label) + 3 * mm_);
        amounts = std::max(amounts, f.width(l.amount) + 2 * pad_);
      }
      sumRight_ = std::min(width_, std::max(tableWidth_, labels + amounts));
      sumAmountX_ = sumRight_ - amounts;
      sumLabelX_ = std::max(0.0, sumAmountX_ - labels);
      tailHeight_ += 3 * mm_;
      for (const SummaryLine& l : r_.summary) {
        SummaryRow row;
        row.label = lines(l.bold ? *bold_ : *body_, l.label, sumAmountX_ - sumLabelX_ - 3 * mm_, "summary");
        row.amount = l.amount;
        row.bold = l.bold;
        if ((l.bold ? *bold_ : *body_).width(l.amount) > sumRight_ - sumAmountX_ - 2 * pad_ + kSlack) cut("summary", l.amount);
        tailHeight_ += row.label.size() * line_ + (l.bold ? 1.2 * mm_ : 0);
        summary_.push_back(row);
      }
    }
    if (!r_.signatures.isEmpty()) {
      const double slot = width_ / r_.signatures.size();
      int most = 1;
      for (const QString& c : r_.signatures) {
        signatures_.push_back(lines(*body_, c, slot - 4 * mm_, "signatures"));
        most = std::max(most, static_cast<int>(signatures_.back().size()));
      }
      tailHeight_ += kSignatureGapMm * mm_ + most * line_ + kSignatureRoomMm * mm_ + 1 * mm_;
    }
  }

  void drawTail(QPainter& p, double y) const {
    if (!summary_.empty()) {
      y += 3 * mm_;
      const QPen thin(Qt::black, std::max(1.0, 0.15 * mm_));
      for (const SummaryRow& row : summary_) {
        const MeasuredFont& f = row.bold ? *bold_ : *body_;
        if (row.bold) {
          p.setPen(thin);
          y += 0.6 * mm_;
          p.drawLine(QPointF(sumLabelX_, y), QPointF(sumRight_, y));
          y += 0.6 * mm_;
        }
        p.setPen(Qt::black);
        GlyphLine line(p, f);
        for (int i = 0; i < row.label.size(); ++i)
          drawText(line, f, row.label[i], Align::Left, sumLabelX_, sumAmountX_ - sumLabelX_, y + i * line_);
        drawCell(line, f, row.amount, Align::Right, sumAmountX_, sumRight_ - sumAmountX_, y + (row.label.size() - 1) * line_);
        y += row.label.size() * line_;
      }
    }
    if (!signatures_.empty()) {
      y += kSignatureGapMm * mm_;
      const double slot = width_ / signatures_.size();
      const double rule = std::min(slot * 0.8, 60 * mm_);
      int most = 1;
      for (const QStringList& c : signatures_) most = std::max(most, static_cast<int>(c.size()));
      p.setPen(Qt::black);
      {
        GlyphLine line(p, *body_);
        for (size_t i = 0; i < signatures_.size(); ++i)
          for (int k = 0; k < signatures_[i].size(); ++k)
            drawText(line, *body_, signatures_[i][k], Align::Center, i * slot, slot, y + k * line_);
      }
      const double ruleY = y + most * line_ + kSignatureRoomMm * mm_;
      p.setPen(QPen(Qt::black, std::max(1.0, 0.15 * mm_)));
      for (size_t i = 0; i < signatures_.size(); ++i) {
        const double mid = (i + 0.5) * slot;
        p.drawLine(QPointF(mid - rule / 2, ruleY), QPointF(mid + rule / 2, ruleY));
      }
    }
  }

  // Shares `room` among the text columns: first so that as few values as
  // possible wrap (a column whose values are short gets all it needs, the
  // long ones share the rest evenly, never below `least`), then what is left
  // toward the template's width.
  void shareAmongTexts(double room, const std::vector<double>& least, const std::vector<double>& full,
                       const std::vector<double>& want, std::vector<double>& w) const {
    const size_t n = r_.columns.size();
    auto at = [&](double level) {
      double sum = 0;
      for (size_t c = 0; c < n; ++c)
        if (r_.columns[c].wraps) sum += std::clamp(level, least[c], std::max(least[c], full[c]));
      return sum;
    };
    double lo = 0, hi = width_;
    if (at(hi) <= room) {
      lo = hi;
    } else {
      for (int i = 0; i < 50; ++i) {
        const double mid = (lo + hi) / 2;
        (at(mid) <= room ? lo : hi) = mid;
      }
    }
    double used = 0, more = 0;
    for (size_t c = 0; c < n; ++c) {
      if (!r_.columns[c].wraps) continue;
      w[c] = std::clamp(lo, least[c], std::max(least[c], full[c]));
      used += w[c];
      more += want[c] - w[c];
    }
    const double spare = room - used;
    if (spare > 0 && more > 0)
      for (size_t c = 0; c < n; ++c)
        if (r_.columns[c].wraps) w[c] += std::min(1.0, spare / more) * (want[c] - w[c]);
  }

  // The column widths.  False when the columns do not fit the page at this
  // size (the widths are then squeezed to the page when `last`).
  bool placeColumns(bool last) {
    const size_t n = r_.columns.size();
    std::vector<double> caption(n, 0), content(n, 0), word(n, 0), tpl(n, 0);
    for (size_t c = 0; c < n; ++c) {
      caption[c] = (r_.columns[c].captionWraps ? widestWord(*bold_, r_.columns[c].caption)
                                               : bold_->width(r_.columns[c].caption)) +
                   2 * pad_;
      tpl[c] = r_.columns[c].widthMm * mm_;
    }
    for (const Band& b : r_.bands) {
      const bool sums = b.kind == Band::GroupFooter || b.kind == Band::Totals;
      if (b.kind != Band::Detail && !sums) continue;
      const MeasuredFont& f = sums ? *bold_ : *body_;
      for (size_t c = 0; c < n && c < static_cast<size_t>(b.cells.size()); ++c) {
        const QString& text = b.cells[c];
        if (text.isEmpty()) continue;
        content[c] = std::max(content[c], f.width(text) + 2 * pad_);
        if (!r_.columns[c].wraps || b.kind != Band::Detail) continue;
        for (const QStringView w : QStringView(text).split(u' ', Qt::SkipEmptyParts))
          word[c] = std::max(word[c], f.width(w) + 2 * pad_);
      }
    }
    // What each column wants (the template's width, or more where its caption
    // or values need it), what it takes to show every value on one line,
    // what it needs at least, the least a text column takes before it
    // breaks its words, and the room a text column is comfortable in; each
    // again with the caption on two lines ("W").
    std::vector<double> want(n), full(n), need(n), whole(n), comfy(n);
    std::vector<double> fullW(n), needW(n), wholeW(n), comfyW(n);
    const double comfortable = kComfortableChars * body_->advance(u'0') + 2 * pad_;
    double wantAll = 0;
    for (size_t c = 0; c < n; ++c) {
      const double captionTwo =
          r_.columns[c].captionWraps ? caption[c] : twoLineWidth(*bold_, r_.columns[c].caption) + 2 * pad_;
      full[c] = std::max(caption[c], content[c]);
      fullW[c] = std::max(captionTwo, content[c]);
      want[c] = std::max(tpl[c], full[c]);
      const bool wraps = r_.columns[c].wraps;
      need[c] = wraps ? caption[c] : full[c];
      needW[c] = wraps ? captionTwo : fullW[c];
      whole[c] = wraps ? std::max(caption[c], std::min(word[c], full[c])) : need[c];
      wholeW[c] = wraps ? std::max(captionTwo, std::min(word[c], full[c])) : needW[c];
      comfy[c] = wraps ? std::max(whole[c], std::min(full[c], comfortable)) : need[c];
      comfyW[c] = wraps ? std::max(wholeW[c], std::min(full[c], comfortable)) : needW[c];
      wantAll += want[c];
    }
    std::vector<double> w = want;
    if (wantAll > width_) {
      // The text columns wrap, at blanks as long as whole words fit; the
      // other columns keep the template's width where they can, and go down
      // to what their values need, then set their captions on two lines,
      // before a text column is narrower than is comfortable to read, and
      // again before it breaks a word.
      struct Tier {
        const std::vector<double>& fixed;
        const std::vector<double>& least;
      };
      const Tier tiers[] = {{want, comfy}, {full, comfy}, {fullW, comfyW}, {want, whole}, {full, whole},
                            {fullW, wholeW}, {want, need}, {full, need}, {fullW, needW}};
      bool placed = false;
      for (const Tier& t : tiers) {
        double fixed = 0, least = 0;
        for (size_t c = 0; c < n; ++c) {
          if (r_.columns[c].wraps) least += t.least[c];
          else fixed += t.fixed[c];
        }
        if (fixed + least > width_) continue;
        shareAmongTexts(width_ - fixed, t.least, full, want, w);
        double used = 0;
        for (size_t c = 0; c < n; ++c) {
          if (!r_.columns[c].wraps) w[c] = t.fixed[c];
          used += w[c];
        }
        // What the text columns leave goes to the others, toward the
        // template's width.
        double spare = width_ - used, short_ = 0;
        for (size_t c = 0; c < n; ++c)
          if (!r_.columns[c].wraps) short_ += want[c] - w[c];
        if (spare > 0 && short_ > 0)
          for (size_t c = 0; c < n; ++c)
            if (!r_.columns[c].wraps) w[c] += std::min(1.0, spare / short_) * (want[c] - w[c]);
        placed = true;
        break;
      }
      if (!placed) {
        if (!last) return false;
        double all = 0;
        for (size_t c = 0; c < n; ++c) all += need[c];
        const double scale = width_ / std::max(1.0, all);
        for (size_t c = 0; c < n; ++c) w[c] = need[c] * scale;
      }
    }
    colX_.clear();
    colW_.clear();
    double x = 0;
    for (size_t c = 0; c < n; ++c) {
      colX_.push_back(x);
      colW_.push_back(w[c]);
      x += w[c];
    }
    tableWidth_ = x;
    return true;
  }

  void cut(const QString& place, const QString& text) { cuts_.push_back({place, text}); }

  // A form: each text in its size (the body's, or its own), or smaller down
  // to the smallest where its box is narrower; what still does not fit is
  // cut.  A field in a frame has its caption in small letters at the top and
  // its text under it.  The places count from the paper's edge, the painter
  // from the margin.
  struct PlacedText {
    std::shared_ptr<MeasuredFont> font;
    QStringList lines;
    double x = 0, y = 0, width = 0, step = 0;
    Align align = Align::Left;
    // A framed field: its frame and its caption.
    QRectF frame;
    std::shared_ptr<MeasuredFont> captionFont;
    QStringList caption;
  };
  // Fits a text into `most` lines `width` wide from `size` down (0: as many
  // lines as `maxHeight` holds at each size); cut with "…" as the last
  // resort.
  void fitPlaced(PlacedText& pt, const QString& text, double size, bool bold, int lines, double maxHeight,
                 const QString& place, QPaintDevice* dev) {
    int most = lines;
    for (;;) {
      pt.font = std::make_shared<MeasuredFont>(size, bold, dev);
      if (lines == 0) most = std::max(1, static_cast<int>((maxHeight + kSlack) / pt.font->height()));
      pt.lines = most == 1 ? QStringList{text} : wrap(*pt.font, text, pt.width);
      const bool fits = pt.lines.size() <= most && pt.lines.size() * pt.font->height() <= maxHeight + kSlack &&
                        std::all_of(pt.lines.begin(), pt.lines.end(),
                                    [&](const QString& l) { return pt.font->width(l) <= pt.width + kSlack; });
      if (fits || size <= kSmallestPt) {
        if (!fits) cut(place, text);
        break;
      }
      size = std::max(kSmallestPt, size - 0.5);
    }
    if (pt.lines.size() > most) {
      pt.lines = pt.lines.mid(0, most);
      pt.lines.back() += QChar(0x2026);
    }
    pt.step = pt.font->height();
    bodyPt_ = std::min(bodyPt_, size);
  }
  void layForm(QPaintDevice* dev) {
    bodyPt_ = r_.fontPt;
    body_.emplace(r_.fontPt, false, dev);
    bold_.emplace(r_.fontPt, true, dev);
    formBottom_ = 0;
    const double pad = kFramePadMm * mm_;
    for (size_t i = 0; i < r_.placed.size(); ++i) {
      const ShownPlaced& sp = r_.placed[i];
      PlacedText pt;
      const QString place = QString("place %1").arg(i + 1);
      const double size = sp.sizePt > 0 ? sp.sizePt : r_.fontPt;
      const int most = std::max(1, sp.lines);
      double x = (sp.xMm - kMarginMm) * mm_, y = (sp.yMm - kMarginMm) * mm_;
      if (sp.heightMm > 0) {
        pt.frame = QRectF(x, y, sp.widthMm * mm_, sp.heightMm * mm_);
        pt.width = pt.frame.width() - 2 * pad;
        // The caption on up to two lines, set smaller where it needs to.
        double cs = kCaptionPt;
        for (;;) {
          pt.captionFont = std::make_shared<MeasuredFont>(cs, false, dev);
          pt.caption = wrap(*pt.captionFont, sp.caption, pt.width);
          const bool fits = pt.caption.size() <= 2 &&
                            std::all_of(pt.caption.begin(), pt.caption.end(),
                                        [&](const QString& l) { return pt.captionFont->width(l) <= pt.width + kSlack; });
          if (fits || cs <= kSmallestCaptionPt) {
            if (!fits) cut(place + " caption", sp.caption);
            break;
          }
          cs = std::max(kSmallestCaptionPt, cs - 0.5);
        }
        if (pt.caption.size() > 2) {
          pt.caption = pt.caption.mid(0, 2);
          pt.caption.back() += QChar(0x2026);
        }
        const double captionH = pt.caption.size() * pt.captionFont->height();
        pt.x = x + pad;
        pt.y = y + 0.5 * pad + captionH + 0.3 * mm_;
        const double room = pt.frame.bottom() - 0.5 * pad - pt.y;
        // The text on as many lines as the frame holds.
        if (!sp.text.isEmpty()) fitPlaced(pt, sp.text, size, sp.bold, 0, room, place, dev);
        else pt.step = 0;
        formBottom_ = std::max(formBottom_, pt.frame.bottom());
      } else {
        pt.x = x;
        pt.y = y;
        pt.width = sp.widthMm * mm_;
        fitPlaced(pt, sp.text, size, sp.bold, most, 1e9, place, dev);
        formBottom_ = std::max(formBottom_, pt.y + pt.lines.size() * pt.step);
      }
      pt.align = sp.align;
      form_.push_back(std::move(pt));
    }
  }
  void paintForm(QPainter& p) const {
    p.setPen(QPen(Qt::black, std::max(1.0, 0.2 * mm_)));
    p.setBrush(Qt::NoBrush);
    for (const PlacedText& t : form_)
      if (!t.frame.isNull()) p.drawRect(t.frame);
    p.setPen(Qt::black);
    for (const PlacedText& t : form_) {
      if (t.captionFont) {
        GlyphLine line(p, *t.captionFont);
        for (int k = 0; k < t.caption.size(); ++k)
          drawText(line, *t.captionFont, t.caption[k], Align::Left, t.x, t.width,
                   t.frame.top() + 0.5 * kFramePadMm * mm_ + k * t.captionFont->height());
      }
      if (!t.font) continue;
      GlyphLine line(p, *t.font);
      for (int k = 0; k < t.lines.size(); ++k) drawText(line, *t.font, t.lines[k], t.align, t.x, t.width, t.y + k * t.step);
    }
  }

  // The lines of a text in a place `width` wide; a line that still does not
  // fit is a cut.
  QStringList lines(const MeasuredFont& f, const QString& text, double width, const QString& place) {
    const QStringList out = wrap(f, text, std::max(0.0, width));
    for (const QString& l : out)
      if (f.width(l) > width + kSlack) {
        cut(place, text);
        break;
      }
    return out;
  }

  void breakTexts() {
    // The page header and footer, measured with the widest page numbers;
    // the blocks head the first page only.
    headerHeight_ = firstHeaderHeight_ = 0;
    for (const HeaderPart& part : headerParts()) {
      double h = 0;
      switch (part.kind) {
        case HeaderPart::Title:
          h = lines(title_, r_.titles[part.index].text(kWidestPage, kWidestPage), width_,
                    QString("title %1").arg(part.index + 1))
                  .size() *
              titleLine_;
          break;
        case HeaderPart::Heading: {
          const ShownLine& l = r_.headings[part.index];
          h = lines(l.bold ? *bold_ : *body_, l.text(kWidestPage, kWidestPage), width_,
                    QString("heading %1").arg(part.index + 1))
                  .size() *
              line_;
          break;
        }
        case HeaderPart::Block:
          blocks_.resize(r_.blocks.size());
          blocks_[part.index] = layBlock(r_.blocks[part.index], part.index);
          firstHeaderHeight_ += blocks_[part.index].height;
          continue;
      }
      headerHeight_ += h;
      firstHeaderHeight_ += h;
    }
    int captionLines = 1;
    for (size_t c = 0; c < r_.columns.size(); ++c) {
      captions_.push_back(lines(*bold_, r_.columns[c].caption, cellRoom(c), QString("caption of column %1").arg(c + 1)));
      captionLines = std::max(captionLines, static_cast<int>(captions_.back().size()));
    }
    captionHeight_ = captionLines * line_;
    headerHeight_ += 1.5 * mm_ + captionHeight_ + 1.5 * mm_;
    firstHeaderHeight_ += 1.5 * mm_ + captionHeight_ + 1.5 * mm_;
    if (!r_.placed.empty()) firstHeaderHeight_ += formBottom_ + kFormGapMm * mm_;
    footerHeight_ = 0;
    if (r_.footer)
      footerHeight_ = lines(*body_, r_.footer->text(kWidestPage, kWidestPage), width_, "footer").size() * line_ + 2 * mm_;
    layTail();

    int row = 0;
    broken_.reserve(r_.bands.size());
    rowOf_.reserve(r_.bands.size());
    for (const Band& b : r_.bands) {
      Broken k;
      rowOf_.push_back(b.kind == Band::Detail ? row + 1 : 0);
      switch (b.kind) {
        case Band::Detail: {
          ++row;
          int most = 1;
          for (size_t c = 0; c < r_.columns.size() && c < static_cast<size_t>(b.cells.size()); ++c) {
            const QString place = QString("row %1, column %2").arg(row).arg(c + 1);
            QStringList l;
            if (r_.columns[c].wraps) {
              l = lines(*body_, b.cells[c], cellRoom(c), place);
            } else {
              l = QStringList{b.cells[c]};
              if (body_->width(b.cells[c]) > cellRoom(c) + kSlack) cut(place, b.cells[c]);
            }
            most = std::max(most, static_cast<int>(l.size()));
            k.cells.push_back(l);
          }
          k.height = most * line_;
          break;
        }
        case Band::GroupHeader: {
          const double x = b.level * 3 * mm_;
          k.label = lines(*bold_, b.text, width_ - x, "group header");
          k.height = k.label.size() * line_;
          break;
        }
        case Band::GroupFooter:
        case Band::Totals: {
          const QString place = b.kind == Band::Totals ? QString("totals") : QString("group footer");
          k.indent = b.kind == Band::GroupFooter ? b.level * 3 * mm_ : 0;
          k.left = tableWidth_;
          for (size_t c = 0; c < r_.columns.size() && c < static_cast<size_t>(b.cells.size()); ++c) {
            if (b.cells[c].isEmpty()) continue;
            k.left = std::min(k.left, colX_[c]);
            if (bold_->width(b.cells[c]) > cellRoom(c) + kSlack) cut(place, b.cells[c]);
          }
          // The label beside the sums, or on lines of its own above them
          // where a word of it would not fit beside them.
          const double room = k.left - k.indent - pad_;
          QStringList beside = wrap(*bold_, b.text, std::max(0.0, room));
          bool fits = room > 0;
          for (const QString& l : beside) fits = fits && bold_->width(l) <= room + kSlack;
          if (fits || b.text.isEmpty()) {
            k.label = b.text.isEmpty() ? QStringList() : beside;
            k.height = std::max<qsizetype>(1, k.label.size()) * line_;
          } else {
            k.labelAbove = true;
            k.label = lines(*bold_, b.text, tableWidth_ - k.indent, place);
            k.height = (k.label.size() + 1) * line_;
          }
          break;
        }
      }
      broken_.push_back(std::move(k));
    }
  }

  void paginate() {
    const int n = static_cast<int>(r_.bands.size());
    auto room = [&](size_t page) { return height_ - (page == 0 ? firstHeaderHeight_ : headerHeight_) - footerHeight_; };
    int start = 0;
    double used = 0;
    while (start < n) {
      const double body = room(pages_.size());
      used = 0;
      int end = start;
      while (end < n && (end == start || used + broken_[end].height <= body)) used += broken_[end++].height;
      if (used > body) cut("page", QString("a band of %1 lines is taller than the page").arg(broken_[start].height / line_));
      // A group header does not stay alone at the foot of a page.
      while (end < n && end - 1 > start && r_.bands[end - 1].kind == Band::GroupHeader) {
        --end;
        used -= broken_[end].height;
      }
      pages_.push_back({start, end});
      start = end;
    }
    if (pages_.empty()) pages_.push_back({0, 0});
    // The summary and the signatures stay together after the last line, on
    // a page of their own when the last has no room left.
    if (tailHeight_ > 0 && used + tailHeight_ > room(pages_.size() - 1)) {
      pages_.push_back({n, n});
      if (tailHeight_ > room(pages_.size() - 1)) cut("page", "the summary and the signatures are taller than the page");
    }
  }

  void drawCell(GlyphLine& line, const MeasuredFont& f, const QString& text, Align a, double x, double w,
                double y) const {
    drawText(line, f, text, a, x + pad_, std::max(0.0, w - 2 * pad_), y);
  }

  void drawText(GlyphLine& line, const MeasuredFont& f, const QString& text, Align a, double x, double w,
                double y) const {
    if (text.isEmpty() || w <= 0) return;
    const QString s = f.fit(text, w);
    const double tw = f.width(s);
    double tx = x;
    if (a == Align::Right) tx = x + w - tw;
    else if (a == Align::Center) tx = x + (w - tw) / 2;
    line.add(QPointF(tx, y + f.ascent()), s);
  }

  // A header line across the page, wrapped; returns where the next starts.
  double drawWrapped(QPainter& p, const MeasuredFont& f, const QString& text, Align a, double x, double w, double y,
                     double step) const {
    p.setPen(Qt::black);
    GlyphLine line(p, f);
    for (const QString& l : wrap(f, text, w)) {
      drawText(line, f, l, a, x, w, y);
      y += step;
    }
    return y;
  }

  const PreparedReport& r_;
  MeasuredFont title_;
  std::optional<MeasuredFont> body_, bold_;
  double bodyPt_ = 9;
  double mm_ = 1, width_ = 0, height_ = 0, line_ = 1, titleLine_ = 1, pad_ = 0;
  double headerHeight_ = 0, firstHeaderHeight_ = 0, footerHeight_ = 0, tableWidth_ = 0;
  std::vector<QStringList> captions_;  // each column's caption, on its lines
  double captionHeight_ = 0;
  std::vector<LaidBlock> blocks_;
  std::vector<PlacedText> form_;
  double formBottom_ = 0;  // the form's lowest edge, from the margin
  std::vector<SummaryRow> summary_;
  double sumLabelX_ = 0, sumAmountX_ = 0, sumRight_ = 0;
  std::vector<QStringList> signatures_;
  double tailHeight_ = 0;
  std::vector<double> colX_, colW_;
  std::vector<Broken> broken_;
  std::vector<int> rowOf_;  // each band's detail row, counted from 1 (0: no detail)
  std::vector<std::pair<int, int>> pages_;
  std::vector<CutText> cuts_;
};

}  // namespace render_detail

namespace {
// The report's page: A4, its orientation, the margins.
QPageLayout pageOf(const PreparedReport& report) {
  const double m = render_detail::kMarginMm;
  return QPageLayout(QPageSize(QPageSize::A4), report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(m, m, m, m), QPageLayout::Millimeter);
}

// The papers a report prints one after the other: its sections, or itself.
std::vector<const PreparedReport*> papersOf(const PreparedReport& report) {
  std::vector<const PreparedReport*> out;
  for (const PreparedReport& s : report.sections) out.push_back(&s);
  if (out.empty()) out.push_back(&report);
  return out;
}

// The paper a report is laid out on: its own page, measured in the units of
// a PDF writer at a fixed resolution.  Whatever device shows it (the preview
// at the screen's resolution, a printer at its own, the PDF file), the
// columns, the lines of every text and the breaks between pages are the
// paper's; each device draws them scaled to its resolution.
class Paper {
 public:
  explicit Paper(const PreparedReport& report) {
    sink_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&sink_);
    writer_->setResolution(render_detail::kPdfResolution);
    writer_->setPageLayout(pageOf(report));
  }
  QPdfWriter* device() const { return writer_.get(); }

 private:
  QBuffer sink_;
  std::unique_ptr<QPdfWriter> writer_;
};

}  // namespace

void setupPage(const PreparedReport& report, QPagedPaintDevice* device) { device->setPageLayout(pageOf(report)); }

bool paintReport(const PreparedReport& report, QPagedPaintDevice* device, std::vector<PaintedPage>* painted) {
  const Paper paper(report);
  QPainter p;
  if (!p.begin(device)) return false;
  if (painted) painted->clear();
  // The paper's units at the device's resolution; on a device whose
  // printable page is smaller than the paper's (a printer's least margins,
  // another paper chosen in its dialog) the pages are set smaller to fit it,
  // never broken anew.
  const QPdfWriter* ref = paper.device();
  const double dx = double(device->logicalDpiX()) / ref->logicalDpiX();
  const double dy = double(device->logicalDpiY()) / ref->logicalDpiY();
  const double fit = std::min({1.0, device->width() / (dx * ref->width()), device->height() / (dy * ref->height())});
  // A pixel's rounding of the device's page is no smaller page.
  const double k = fit > 0.995 ? 1.0 : fit;
  bool first = true;
  for (const PreparedReport* r : papersOf(report)) {
    render_detail::Layout layout(*r, paper.device());
    for (int i = 0; i < layout.pages(); ++i) {
      if (!first) device->newPage();
      first = false;
      p.save();
      p.scale(dx * k, dy * k);
      PaintedPage shown;
      layout.paintPage(p, i, painted ? &shown : nullptr);
      p.restore();
      if (painted) painted->push_back(std::move(shown));
    }
  }
  return p.end();
}

bool renderToPdf(const PreparedReport& report, const QString& path, QString* error,
                 std::vector<PaintedPage>* painted) {
  QPdfWriter writer(path);
  writer.setResolution(render_detail::kPdfResolution);
  writer.setTitle(report.windowTitle);
  writer.setCreator("Dumarix");
  setupPage(report, &writer);
  if (!paintReport(report, &writer, painted)) {
    if (error) *error = QString("PDF datotekata ne moze da se zapise: %1").arg(path);
    return false;
  }
  return true;
}

int pdfPageCount(const PreparedReport& report) {
  const Paper paper(report);
  int pages = 0;
  for (const PreparedReport* r : papersOf(report)) pages += render_detail::Layout(*r, paper.device()).pages();
  return pages;
}

ReportFit measureFit(const PreparedReport& report) {
  const Paper paper(report);
  ReportFit fit;
  for (const PreparedReport* r : papersOf(report)) {
    const render_detail::Layout layout(*r, paper.device());
    fit.cuts.insert(fit.cuts.end(), layout.cuts().begin(), layout.cuts().end());
    fit.bodyPt = fit.pages == 0 ? layout.bodyPt() : std::min(fit.bodyPt, layout.bodyPt());
    fit.pages += layout.pages();
  }
  return fit;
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
