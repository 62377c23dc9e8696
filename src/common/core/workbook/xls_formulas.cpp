#include "common/core/workbook/xls_formulas.h"

#include <QFile>
#include <cstring>

#include "common/core/workbook/xlsx_package.h"

namespace dx::workbook {

namespace {

quint8 xfByte(const QByteArray &b, qsizetype at) { return at >= 0 && at < b.size() ? static_cast<quint8>(b[at]) : 0; }

quint16 xfU16(const QByteArray &b, qsizetype at) {
  if (at < 0 || at + 2 > b.size()) return 0;
  return static_cast<quint16>(static_cast<quint8>(b[at]) | static_cast<quint8>(b[at + 1]) << 8);
}

quint32 xfU32(const QByteArray &b, qsizetype at) {
  if (at < 0 || at + 4 > b.size()) return 0;
  return static_cast<quint32>(xfU16(b, at)) | static_cast<quint32>(xfU16(b, at + 2)) << 16;
}

inline constexpr quint32 kXfEndOfChain = 0xFFFFFFFE;

// A compound document (the container of an .xls) as far as a stream of it
// is read: its sectors, its allocation table, its small streams' table.
class XfCompound {
 public:
  explicit XfCompound(QByteArray file) : f_(std::move(file)) {}

  bool open() {
    static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (f_.size() < 512 || std::memcmp(f_.constData(), kSignature, 8) != 0) return false;
    const int shift = xfU16(f_, 0x1E), miniShift = xfU16(f_, 0x20);
    if (shift < 7 || shift > 16 || miniShift < 2 || miniShift >= shift) return false;
    sector_ = 1 << shift;
    mini_ = 1 << miniShift;
    cutoff_ = xfU32(f_, 0x38);
    // The allocation table's sectors: 109 in the header, the rest in a chain
    // of sectors that each end with the next one's number.
    std::vector<quint32> fatSectors;
    const quint32 fatCount = xfU32(f_, 0x2C);
    for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i) fatSectors.push_back(xfU32(f_, 0x4C + 4 * i));
    quint32 difat = xfU32(f_, 0x44);
    for (int guard = 0; difat < kXfEndOfChain && fatSectors.size() < fatCount && guard < sectors(); ++guard) {
      const qsizetype at = offsetOf(difat);
      if (at < 0) return false;
      for (int i = 0; i < sector_ / 4 - 1 && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(xfU32(f_, at + 4 * i));
      difat = xfU32(f_, at + sector_ - 4);
    }
    // A table of more sectors than the file holds is no compound document.
    if (static_cast<qint64>(fatSectors.size()) > sectors()) return false;
    for (quint32 s : fatSectors) {
      const qsizetype at = offsetOf(s);
      if (at < 0) return false;
      for (int i = 0; i < sector_ / 4; ++i) fat_.push_back(xfU32(f_, at + 4 * i));
    }
    directory_ = chain(fat_, xfU32(f_, 0x30), sector_, nullptr);
    if (directory_.size() < 128) return false;
    miniFat_.clear();
    const QByteArray mf = chain(fat_, xfU32(f_, 0x3C), sector_, nullptr);
    for (qsizetype i = 0; i + 4 <= mf.size(); i += 4) miniFat_.push_back(xfU32(mf, i));
    // The root entry's stream holds the small streams.
    miniStream_ = chain(fat_, xfU32(directory_, 116), sector_, nullptr);
    miniStream_.truncate(static_cast<qsizetype>(xfU32(directory_, 120)));
    return true;
  }

  // The bytes of the stream of that name; empty when there is none.
  QByteArray stream(const QString &name) const {
    for (qsizetype at = 0; at + 128 <= directory_.size(); at += 128) {
      const int type = static_cast<quint8>(directory_[at + 66]);
      const int bytes = xfU16(directory_, at + 64);
      if (type != 2 || bytes < 2 || bytes > 64) continue;
      QString n;
      for (int i = 0; i + 2 < bytes; i += 2) n += QChar(xfU16(directory_, at + i));
      if (n.compare(name, Qt::CaseInsensitive) != 0) continue;
      const quint32 start = xfU32(directory_, at + 116);
      const quint32 size = xfU32(directory_, at + 120);
      QByteArray s =
          size < cutoff_ ? chain(miniFat_, start, mini_, &miniStream_) : chain(fat_, start, sector_, nullptr);
      if (s.size() < static_cast<qsizetype>(size)) return {};
      s.truncate(static_cast<qsizetype>(size));
      return s;
    }
    return {};
  }

 private:
  int sectors() const { return static_cast<int>(f_.size() / sector_); }
  qsizetype offsetOf(quint32 s) const {
    const qint64 at = (static_cast<qint64>(s) + 1) * sector_;
    return s < kXfEndOfChain && at + sector_ <= f_.size() ? static_cast<qsizetype>(at) : -1;
  }
  // The sectors of a chain put together: of the file, or of the small
  // streams' stream (`from`); a chain that loops or leaves the file ends.
  QByteArray chain(const std::vector<quint32> &table, quint32 first, int size, const QByteArray *from) const {
    QByteArray out;
    const qsizetype most = (from ? from->size() : f_.size()) / size + 1;
    for (quint32 s = first; s < kXfEndOfChain && s < table.size() && out.size() / size < most; s = table[s]) {
      const qsizetype at = from ? static_cast<qsizetype>(s) * size : offsetOf(s);
      const QByteArray &src = from ? *from : f_;
      if (at < 0 || at + size > src.size()) break;
      out.append(src.constData() + at, size);
    }
    // The last sector of a chain (or a stream in one sector) ends the chain
    // without a table entry beyond it.
    return out;
  }

  QByteArray f_;
  int sector_ = 512, mini_ = 64;
  quint32 cutoff_ = 4096;
  std::vector<quint32> fat_, miniFat_;
  QByteArray directory_, miniStream_;
};

// The records of a workbook stream from `at` on: each its type and data,
// the data of the CONTINUE records after it kept apart.
struct XfRecord {
  quint16 type = 0;
  QByteArray data;
  std::vector<QByteArray> continues;
};

class XfRecords {
 public:
  XfRecords(const QByteArray &s, qsizetype at) : s_(s), at_(at) {}
  bool next(XfRecord &r) {
    if (at_ < 0 || at_ + 4 > s_.size()) return false;
    r.type = xfU16(s_, at_);
    const quint16 len = xfU16(s_, at_ + 2);
    if (at_ + 4 + len > s_.size()) return false;
    r.data = s_.mid(at_ + 4, len);
    at_ += 4 + len;
    r.continues.clear();
    while (at_ + 4 <= s_.size() && xfU16(s_, at_) == 0x003C) {
      const quint16 l = xfU16(s_, at_ + 2);
      if (at_ + 4 + l > s_.size()) return false;
      r.continues.push_back(s_.mid(at_ + 4, l));
      at_ += 4 + l;
    }
    return true;
  }

 private:
  const QByteArray &s_;
  qsizetype at_;
};

// `count` characters from `at` of a record's data: one byte each
// (compressed) or two, as the flags byte before them says; a text that runs
// on into CONTINUE records takes a flags byte of its own at each.
QString xfChars(const XfRecord &r, qsizetype at, int count) {
  QString out;
  const quint8 flags = xfByte(r.data, at);
  bool wide = (flags & 1) != 0;
  qsizetype pos = at + 1;
  // Rich text runs and phonetic data follow the characters; not read.
  if (flags & 0x08) pos += 2;
  if (flags & 0x04) pos += 4;
  const QByteArray *part = &r.data;
  size_t next = 0;
  while (out.size() < count) {
    if (pos >= part->size()) {
      if (next >= r.continues.size()) break;
      part = &r.continues[next++];
      wide = (xfByte(*part, 0) & 1) != 0;
      pos = 1;
      continue;
    }
    if (wide) {
      if (pos + 2 > part->size()) break;
      out += QChar(xfU16(*part, pos));
      pos += 2;
    } else {
      out += QChar(static_cast<quint8>((*part)[pos]));
      ++pos;
    }
  }
  return out;
}

QString xfErrorName(int code) {
  switch (code) {
    case 0x00:
      return QStringLiteral("#NULL!");
    case 0x07:
      return QStringLiteral("#DIV/0!");
    case 0x0F:
      return QStringLiteral("#VALUE!");
    case 0x17:
      return QStringLiteral("#REF!");
    case 0x1D:
      return QStringLiteral("#NAME?");
    case 0x24:
      return QStringLiteral("#NUM!");
    default:
      return QStringLiteral("#N/A");
  }
}

}  // namespace

std::vector<XlsFormulaResult> xlsFormulaResults(const QString &path) {
  std::vector<XlsFormulaResult> out;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMostUnpackedBytes) return out;
  XfCompound doc(file.readAll());
  if (!doc.open()) return out;
  const QByteArray book = doc.stream(QStringLiteral("Workbook"));
  if (book.isEmpty()) return out;

  // The globals: the version (BIFF8 only) and where each sheet begins.
  struct SheetAt {
    QString name;
    qsizetype at;
  };
  std::vector<SheetAt> sheets;
  {
    XfRecords records(book, 0);
    XfRecord r;
    if (!records.next(r) || r.type != 0x0809 || xfU16(r.data, 0) != 0x0600) return out;
    while (records.next(r) && r.type != 0x000A) {
      if (r.type != 0x0085 || r.data.size() < 8) continue;
      // A worksheet (type 0), not a chart or a macro sheet.
      if (static_cast<quint8>(r.data[5]) != 0) continue;
      sheets.push_back({xfChars(r, 7, static_cast<quint8>(r.data[6])), static_cast<qsizetype>(xfU32(r.data, 0))});
    }
  }

  for (const SheetAt &s : sheets) {
    XfRecords records(book, s.at);
    XfRecord r;
    if (!records.next(r) || r.type != 0x0809) continue;
    qsizetype pendingText = -1;  // the formula whose text comes next
    while (records.next(r) && r.type != 0x000A) {
      if (r.type == 0x0006 && r.data.size() >= 20) {
        XlsFormulaResult f;
        f.sheet = s.name;
        f.row = xfU16(r.data, 0) + 1;
        f.column = xfU16(r.data, 2);
        const QByteArray v = r.data.mid(6, 8);
        if (xfU16(v, 6) == 0xFFFF) {
          const int type = static_cast<quint8>(v[0]);
          if (type == 0) {
            f.kind = XlsFormulaResult::Kind::Text;  // its text in the STRING
                                                    // record after it
          } else if (type == 1) {
            f.kind = XlsFormulaResult::Kind::Boolean;
            f.number = static_cast<quint8>(v[2]) != 0 ? 1 : 0;
          } else if (type == 2) {
            f.kind = XlsFormulaResult::Kind::Error;
            f.text = xfErrorName(static_cast<quint8>(v[2]));
          } else {
            f.kind = XlsFormulaResult::Kind::Text;  // an empty text
          }
        } else {
          double d = 0;
          std::memcpy(&d, v.constData(), sizeof d);
          f.number = d;
        }
        const bool waits = f.kind == XlsFormulaResult::Kind::Text && static_cast<quint8>(v[0]) == 0;
        out.push_back(std::move(f));
        pendingText = waits ? static_cast<qsizetype>(out.size()) - 1 : -1;
      } else if (r.type == 0x0207 && pendingText >= 0 && r.data.size() >= 3) {
        out[static_cast<size_t>(pendingText)].text = xfChars(r, 2, xfU16(r.data, 0));
        pendingText = -1;
      }
    }
  }
  return out;
}

}  // namespace dx::workbook
