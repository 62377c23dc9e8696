#include "common/core/workbook/xlsx_package.h"

#include <unzip.h>
#include <zip.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include "common/core/workbook/workbook.h"

namespace dx::workbook {

namespace {

Result packageUnreadable(const QString& path) {
  return Result::refused(QString::fromUtf8(kMsgWorkbookUnreadable) + QFileInfo(path).fileName())
      .shownAs(MsgIcon::Information);
}

// The folder of a part ("xl/workbook.xml" -> "xl/"), and a relationship's
// target resolved against it ("worksheets/sheet1.xml", "/xl/worksheets/
// sheet1.xml", "../xl/x.xml").
QString folderOf(const QString& part) {
  const qsizetype slash = part.lastIndexOf('/');
  return slash < 0 ? QString() : part.left(slash + 1);
}

QString resolved(const QString& folder, const QString& target) {
  if (target.startsWith('/')) return target.mid(1);
  QStringList out = folder.split('/', Qt::SkipEmptyParts);
  for (const QString& piece : target.split('/', Qt::SkipEmptyParts)) {
    if (piece == "..") {
      if (!out.isEmpty()) out.removeLast();
    } else if (piece != ".") {
      out << piece;
    }
  }
  return out.join('/');
}

// The relationships of a part: id -> target part, and the type of each.
struct Relationship {
  QString id, type, target;
};
std::vector<Relationship> relationshipsOf(const XlsxPackage& p, const QString& part) {
  const QString folder = folderOf(part);
  const QString rels = folder + "_rels/" + part.mid(folder.size()) + ".rels";
  std::vector<Relationship> out;
  QXmlStreamReader x(p.part(rels));
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement() || x.name() != u"Relationship") continue;
    const QXmlStreamAttributes a = x.attributes();
    if (a.value("TargetMode") == u"External") continue;
    out.push_back({a.value("Id").toString(), a.value("Type").toString(), resolved(folder, a.value("Target").toString())});
  }
  return out;
}

}  // namespace

ResultOf<XlsxPackage> XlsxPackage::read(const QString& path) {
  ResultOf<XlsxPackage> p = readZip(path);
  if (p && !p.value.has("[Content_Types].xml")) return packageUnreadable(path);
  return p;
}

ResultOf<XlsxPackage> XlsxPackage::readZip(const QString& path) {
  unzFile z = unzOpen64(QFile::encodeName(path).constData());
  if (!z) return packageUnreadable(path);
  XlsxPackage p;
  qint64 total = 0;
  bool ok = unzGoToFirstFile(z) == UNZ_OK;
  while (ok) {
    char name[1024];
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(z, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
      ok = false;
      break;
    }
    total += static_cast<qint64>(info.uncompressed_size);
    if (total > kMostUnpackedBytes || static_cast<int>(p.parts_.size()) >= kMostParts) {
      ok = false;
      break;
    }
    const QString part = QString::fromUtf8(name);
    if (!part.endsWith('/')) {
      if (unzOpenCurrentFile(z) != UNZ_OK) {
        ok = false;
        break;
      }
      QByteArray bytes;
      bytes.reserve(static_cast<qsizetype>(info.uncompressed_size));
      char buf[65536];
      int n = 0;
      while ((n = unzReadCurrentFile(z, buf, sizeof buf)) > 0) {
        bytes.append(buf, n);
        // The size a zip states is its own word: what it unpacks is counted.
        if (bytes.size() > static_cast<qsizetype>(info.uncompressed_size) || bytes.size() > kMostUnpackedBytes) {
          n = -1;
          break;
        }
      }
      // A part whose check sum fails is a damaged file.
      if (unzCloseCurrentFile(z) != UNZ_OK || n < 0) {
        ok = false;
        break;
      }
      p.parts_.emplace_back(part, std::move(bytes));
    }
    const int next = unzGoToNextFile(z);
    if (next == UNZ_END_OF_LIST_OF_FILE) break;
    ok = next == UNZ_OK;
  }
  unzClose(z);
  if (!ok) return packageUnreadable(path);
  return ResultOf<XlsxPackage>::okWith(std::move(p));
}

bool XlsxPackage::has(const QString& name) const {
  for (const auto& [n, b] : parts_)
    if (n == name) return true;
  return false;
}

QByteArray XlsxPackage::part(const QString& name) const {
  for (const auto& [n, b] : parts_)
    if (n == name) return b;
  return {};
}

void XlsxPackage::setPart(const QString& name, QByteArray bytes) {
  for (auto& [n, b] : parts_)
    if (n == name) {
      b = std::move(bytes);
      return;
    }
  parts_.emplace_back(name, std::move(bytes));
}

void XlsxPackage::removePart(const QString& name) {
  std::erase_if(parts_, [&](const auto& p) { return p.first == name; });
}

QString XlsxPackage::workbookPart() const {
  for (const Relationship& r : relationshipsOf(*this, QString()))
    if (r.type.endsWith("/officeDocument")) return r.target;
  return has("xl/workbook.xml") ? QStringLiteral("xl/workbook.xml") : QString();
}

QString XlsxPackage::sharedStringsPart() const {
  const QString wb = workbookPart();
  if (wb.isEmpty()) return {};
  for (const Relationship& r : relationshipsOf(*this, wb))
    if (r.type.endsWith("/sharedStrings")) return has(r.target) ? r.target : QString();
  return {};
}

std::vector<XlsxPackage::Sheet> XlsxPackage::sheets() const {
  const QString wb = workbookPart();
  std::vector<Sheet> out;
  if (wb.isEmpty()) return out;
  const std::vector<Relationship> rels = relationshipsOf(*this, wb);
  QXmlStreamReader x(part(wb));
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement() || x.name() != u"sheet") continue;
    Sheet s;
    s.name = x.attributes().value("name").toString();
    // The relationship's id, in the relationships' namespace whatever its
    // prefix.
    QString id;
    for (const QXmlStreamAttribute& a : x.attributes())
      if (a.name() == u"id" && !a.namespaceUri().isEmpty()) id = a.value().toString();
    for (const Relationship& r : rels)
      if (r.id == id) s.part = r.target;
    out.push_back(s);
  }
  return out;
}

QString XlsxPackage::sheetPart(const QString& name) const {
  for (const Sheet& s : sheets())
    if (s.name == name) return s.part;
  return {};
}

bool XlsxPackage::write(const QString& path) const {
  zipFile z = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
  if (!z) return false;
  bool ok = true;
  const QDateTime now = QDateTime::currentDateTime();
  zip_fileinfo info{};
  info.tmz_date.tm_sec = static_cast<uInt>(now.time().second());
  info.tmz_date.tm_min = static_cast<uInt>(now.time().minute());
  info.tmz_date.tm_hour = static_cast<uInt>(now.time().hour());
  info.tmz_date.tm_mday = static_cast<uInt>(now.date().day());
  info.tmz_date.tm_mon = static_cast<uInt>(now.date().month() - 1);
  info.tmz_date.tm_year = static_cast<uInt>(now.date().year());
  for (const auto& [name, bytes] : parts_) {
    const QByteArray n = name.toUtf8();
    ok = zipOpenNewFileInZip64(z, n.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                               Z_DEFAULT_COMPRESSION, bytes.size() >= 0xffffffffLL) == ZIP_OK;
    if (ok && !bytes.isEmpty())
      ok = zipWriteInFileInZip(z, bytes.constData(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    if (zipCloseFileInZip(z) != ZIP_OK) ok = false;
    if (!ok) break;
  }
  if (zipClose(z, nullptr) != ZIP_OK) ok = false;
  if (!ok) QFile::remove(path);
  return ok;
}

}  // namespace dx::workbook
