#include "transfer/core/distribution.h"

#include <QDir>
#include <QUuid>
#include <algorithm>

#include "common/core/db/db.h"
#include "common/core/db/schema.h"
#include "common/core/paths.h"
#include "transfer/core/codelist_copy.h"

namespace dx::transfer {

namespace {

// The distribution's own rule of each box: the table and its columns are
// those of the code-list copy; what a company's row takes differs.
struct DistributionUse {
  DistributionBox box;
  Algorithm algorithm;
};

const std::vector<DistributionUse>& uses() {
  // Every list is add-or-update but the contributions, which only gain the
  // codes a company lacks; the rates by municipality and the statement
  // rules are add-or-update on their natural keys, so that a second run
  // never doubles them.
  constexpr Algorithm U = Algorithm::KeyedUpdate;
  static const std::vector<DistributionUse> u{
      {{"chkKplan", "Konten plan:"}, U},
      {{"chkMesta", "Mesta/gradovi:"}, U},
      {{"chkPatnik", "Delovni Edinici:"}, U},
      {{"chkVidnal", "Vidovi nalozi:"}, U},
      {{"chkBanka", "Banki"}, U},
      {{"chkTarifi", "Tarifi za DDV:"}, U},
      {{"chkVidBilansi", "Vidovi Bilansi"}, U},
      {{"chkVidDokumenti", "Vidovi dokumenti:"}, U},
      {{"chkVidTrosoci", "Vidovi tro{oci:"}, U},
      {{"chkNomen", "Nomenklatura za Amort."}, U},
      {{"chkVidPromena", "Vidovi promeni"}, U},
      {{"chkDelobj", "Delovni objekti:"}, U},
      {{"chkOpstini", "Op{tini vo RM"}, U},
      {{"chkDevizi", "Devizi:"}, U},
      {{"chkNacin", "Na~in na presmetka:"}, U},
      {{"chkKreditor", "Kreditori / Zadr{ki"}, U},
      {{"chkPridonesi", "Pridonesi i Danoci"}, Algorithm::KeyedInsert},
      {{"chkOpstinPrid", "Pridonesi po Op{tini"}, U},
      {{"chkVidBlag", "Vidovi blagajna"}, U},
      {{"chkVidDokBlag", "Vid kasa primi/isplati"}, U},
      {{"chkBilansi", "Bilansi zav.presm"}, U},
      {{"chkMIS", "Bilansi MIS"}, U},
      {{"chkzaSto", "Opisi na isplati"}, U},
      {{"chkVidIsplata", "Vidovi isplati"}, U},
  };
  return u;
}

const CopyStep* copyStep(const QString& box) {
  for (const CopyStep& s : copySteps())
    if (s.box == box) return &s;
  return nullptr;
}

struct Connection {
  QString name = "dx_dist_" + QUuid::createUuid().toString(QUuid::WithoutBraces);
  ~Connection() { closeDatabase(name); }
  QSqlDatabase db() const { return QSqlDatabase::database(name, false); }
};

}  // namespace

const std::vector<DistributionBox>& distributionBoxes() {
  static const std::vector<DistributionBox> boxes = [] {
    std::vector<DistributionBox> b;
    for (const DistributionUse& u : uses()) b.push_back(u.box);
    b.push_back({"chkReval", "Stapki za Revalorizac."});
    return b;
  }();
  return boxes;
}

std::vector<CopyRule> distributionRules(const QSet<QString>& ticked) {
  std::vector<CopyRule> out;
  for (const DistributionUse& u : uses()) {
    if (!ticked.contains(u.box.name)) continue;
    const CopyStep* s = copyStep(u.box.name);
    if (!s) continue;
    for (CopyRule r : s->rules) {
      r.algorithm = u.algorithm;
      r.newOnly.clear();
      r.emptyMessage.clear();
      out.push_back(std::move(r));
    }
  }
  return out;
}

int companyKind(const QSqlDatabase& db) {
  const QVariant v = scalar(db, "SELECT dobCena FROM dDobkup WHERE dobKluc = 1");
  return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

int templateKind(const QString& path) {
  ResultOf<Source> s = openSource(path, firma().PatekaFirma);
  return s ? companyKind(s.value.db()) : 0;
}

namespace {

// The right and the template both steps of a distribution need: the
// template company opened, or why the distribution cannot go on.
ResultOf<Source> openTemplate(const RightsRow& rights, const Distribution& d, const QString& openCompany) {
  if (rights.level("dozDDV") < 4)
    return Result::refused(kMsgDistributionNoRight).shownAs(MsgIcon::Information).because(DistributionRefusal::NoRight);
  if (d.templatePath.trimmed().isEmpty())
    return Result::refused(kMsgNotCopied)
        .shownAs(MsgIcon::None, kTitleDistribution)
        .because(DistributionRefusal::NoTemplate);
  ResultOf<Source> s = openSource(d.templatePath, openCompany);
  if (!s) {
    Result r = s;
    return std::move(r.because(DistributionRefusal::BadTemplate));
  }
  return s;
}

}  // namespace

ResultOf<QString> prepareDistribution(const RightsRow& rights, const Distribution& d, const QString& openCompany) {
  {
    ResultOf<Source> s = openTemplate(rights, d, openCompany);
    if (!s) return static_cast<const Result&>(s);
  }
  return writeCompanyList(d.yearFolder);
}

ResultOf<DistributionReport> distribute(const RightsRow& rights, const Distribution& d, const QString& listPath,
                                        const QString& openCompany) {
  ResultOf<Source> source = openTemplate(rights, d, openCompany);
  if (!source) return static_cast<const Result&>(source);
  ResultOf<CompanyList> list = readCompanyListFile(listPath, d.yearFolder);
  if (!list) {
    Result r = list;
    return std::move(r.because(DistributionRefusal::NoList));
  }
  DistributionReport report;
  report.kind = companyKind(source.value.db());
  report.lines = list.value.leftOut;
  if (report.kind != 1 && report.kind != 2) return ResultOf<DistributionReport>::okWith(std::move(report));
  const std::vector<CopyRule> rules = distributionRules(d.ticked);
  for (const ListedCompany& c : list.value.companies) {
    if (d.progress) d.progress(c.name);
    Connection conn;
    const DbOpenResult open = openDatabase(conn.name, c.path);
    if (!open.ok) {
      report.leftOut.push_back({QStringLiteral("-"), c.name, QString::fromLatin1(kMsgCompanyNotOpened).arg(open.error)});
      continue;
    }
    // A company of an earlier build gains what it lacks first.
    if (Result up = schema::bringUpToDate(conn.db(), schema::DbKind::Company); !up) {
      report.leftOut.push_back({QStringLiteral("-"), c.name,
                                QString::fromLatin1(kMsgCompanyNotOpened)
                                    .arg(up.isDbError() ? up.errorText() : up.message())});
      continue;
    }
    if (companyKind(conn.db()) != report.kind) {
      report.otherKind << c.name;
      continue;
    }
    if (rules.empty()) continue;
    const CopyReport r = copyTables(source.value.db(), conn.db(), rules, c.name);
    report.leftOut.insert(report.leftOut.end(), r.leftOut.begin(), r.leftOut.end());
    if (r.committed()) {
      report.changed << c.name;
      const bool wrote = std::any_of(r.tables.begin(), r.tables.end(),
                                     [](const TableOutcome& t) { return t.added > 0 || t.updated > 0; });
      if (!wrote) report.nothingNew << c.name;
    } else {
      const QString error = r.failure.isDbError() ? r.failure.errorText() : r.failure.message();
      report.leftOut.push_back({r.failedTable.isEmpty() ? QStringLiteral("-") : r.failedTable, c.name, error});
    }
  }
  return ResultOf<DistributionReport>::okWith(std::move(report));
}

QString distributionClosing(const DistributionReport& report) {
  // A company counts as done when its copy went in, brought something and
  // left nothing out; one of which something was left out among those left
  // out, as each list line that names no company of the year.
  QSet<QString> left;
  for (const LeftOut& l : report.leftOut) left.insert(l.company);
  int done = 0;
  for (const QString& c : report.changed)
    if (!left.contains(c) && !report.nothingNew.contains(c)) ++done;
  QStringList after;
  if (report.kind != 1 && report.kind != 2) {
    after << QString::fromLatin1(kMsgTemplateNoKind);
  } else if (report.changed.isEmpty() && left.isEmpty() && report.lines.empty()) {
    after << QString::fromLatin1(kMsgNoCompanyOfKind);
  } else if (!report.changed.isEmpty()) {
    after << QString::fromLatin1(kMsgDistributedTo) + " " + report.changed.join(", ");
  }
  if (!report.nothingNew.isEmpty()) after << QString::fromLatin1(kMsgNothingNewIn) + " " + report.nothingNew.join(", ");
  if (!report.otherKind.isEmpty()) after << QString::fromLatin1(kMsgOtherKind) + " " + report.otherKind.join(", ");
  QStringList notes;
  for (const ListLineLeftOut& l : report.lines)
    notes << QString("%1 (%2. red na listata): %3").arg(l.text).arg(l.line).arg(l.reason);
  for (const LeftOut& l : report.leftOut) notes << QString("%1 (%2): %3").arg(l.table, l.company, l.reason);
  // A blank line between the opening and the companies.
  return closingText(kCodeListDistributionClosing, done, notes, "\n" + after.join("\n"),
                     int(left.size() + report.lines.size()));
}

}  // namespace dx::transfer
