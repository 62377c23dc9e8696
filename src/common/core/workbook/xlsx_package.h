#pragma once
// An .xlsx workbook as the zip of parts it is: read whole into memory, a
// part read, replaced or left out, written back with every other part as it
// was, in its order.  The sheets by the names the workbook gives them, each
// with the part that holds its cells.
//
//   ResultOf<XlsxPackage> r = XlsxPackage::read(path);
//   if (!r) return r;                                   // kMsgWorkbookUnreadable
//   XlsxPackage& p = r.value;
//   const QString part = p.sheetPart("Bilans");         // "xl/worksheets/sheet1.xml"
//   QByteArray xml = p.part(part);
//   p.setPart(part, changed);
//   if (!p.write(target)) ...
//
// A file that unpacks to more than kMostUnpackedBytes, or holds more than
// kMostParts parts, is not read: a workbook is never that large, a zip made
// to fill the memory is.
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

#include "common/core/result.h"

namespace dx::workbook {

inline constexpr qint64 kMostUnpackedBytes = 512LL * 1024 * 1024;
inline constexpr int kMostParts = 10000;

class XlsxPackage {
 public:
  // Refused with kMsgWorkbookUnreadable and the file's name when the file is
  // no zip or too large a one.
  static ResultOf<XlsxPackage> read(const QString& path);
  // Any zip of parts (an .ods as well), whatever parts it holds.
  static ResultOf<XlsxPackage> readZip(const QString& path);

  bool has(const QString& name) const;
  // The part's bytes; empty for a part the package lacks.
  QByteArray part(const QString& name) const;
  // Replaces the part, or adds it at the end.
  void setPart(const QString& name, QByteArray bytes);
  void removePart(const QString& name);
  const std::vector<std::pair<QString, QByteArray>>& parts() const { return parts_; }

  // The sheets as the workbook lists them, in its order: each name and the
  // part of its cells (empty where the workbook names no such part).
  struct Sheet {
    QString name;
    QString part;
  };
  std::vector<Sheet> sheets() const;
  // The part of the sheet of that name (as the workbook writes it); empty
  // when none.
  QString sheetPart(const QString& name) const;
  // The workbook's own part ("xl/workbook.xml").
  QString workbookPart() const;
  // The part of the texts the cells name by their index (t="s"); empty
  // when the workbook has none.
  QString sharedStringsPart() const;

  // Writes the package as a zip; false when the file cannot be written.
  bool write(const QString& path) const;

 private:
  std::vector<std::pair<QString, QByteArray>> parts_;
};

}  // namespace dx::workbook
