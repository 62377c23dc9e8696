#include "workbook_twin.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

#include "common/core/workbook/xlsx_package.h"

namespace dxtest {

QString inlineStringTwin(const QString& path) {
  dx::ResultOf<dx::workbook::XlsxPackage> read = dx::workbook::XlsxPackage::read(path);
  EXPECT_TRUE(read.isOk()) << path.toStdString();
  if (!read) return {};
  dx::workbook::XlsxPackage& p = read.value;
  // Each shared string's item as it stands (<t> or its runs).
  QStringList items;
  const QString shared = QString::fromUtf8(p.part("xl/sharedStrings.xml"));
  static const QRegularExpression si(R"(<si>(.*?)</si>)", QRegularExpression::DotMatchesEverythingOption);
  for (auto m = si.globalMatch(shared); m.hasNext();) items << m.next().captured(1);
  EXPECT_FALSE(items.isEmpty()) << "no shared strings in " << path.toStdString();
  static const QRegularExpression cell(R"(<c ([^>]*?)t="s"([^>]*)><v>(\d+)</v></c>)");
  int inlined = 0;
  for (const dx::workbook::XlsxPackage::Sheet& s : p.sheets()) {
    QString xml = QString::fromUtf8(p.part(s.part));
    QString out;
    qsizetype at = 0;
    for (auto m = cell.globalMatch(xml); m.hasNext();) {
      const QRegularExpressionMatch c = m.next();
      out += xml.mid(at, c.capturedStart() - at);
      out += QString("<c %1t=\"inlineStr\"%2><is>%3</is></c>").arg(c.captured(1), c.captured(2), items.value(c.captured(3).toInt()));
      at = c.capturedEnd();
      ++inlined;
    }
    out += xml.mid(at);
    p.setPart(s.part, out.toUtf8());
  }
  EXPECT_GT(inlined, 0);
  p.removePart("xl/sharedStrings.xml");
  static const QRegularExpression rel(R"(<Relationship [^>]*Target="sharedStrings.xml"[^>]*/>)");
  p.setPart("xl/_rels/workbook.xml.rels", QString::fromUtf8(p.part("xl/_rels/workbook.xml.rels")).remove(rel).toUtf8());
  static const QRegularExpression type(R"(<Override PartName="/xl/sharedStrings.xml"[^>]*/>)");
  p.setPart("[Content_Types].xml", QString::fromUtf8(p.part("[Content_Types].xml")).remove(type).toUtf8());
  const QFileInfo f(path);
  const QString twin = f.absolutePath() + "/" + f.completeBaseName() + "-inline." + f.suffix();
  EXPECT_TRUE(p.write(twin)) << twin.toStdString();
  return twin;
}

}  // namespace dxtest
