#include "common/core/report/report_template.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/core/paths.h"
#include "common/core/report/formula.h"

namespace dx::report {

namespace template_detail {

// Splits a line on '|'; "||" stands for one '|' (the display-font letter).
QStringList splitParts(const QString& line) {
  QStringList parts;
  QString cur;
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (c == '|') {
      if (i + 1 < line.size() && line.at(i + 1) == '|') {
        cur += '|';
        ++i;
        continue;
      }
      parts << cur.trimmed();
      cur.clear();
      continue;
    }
    cur += c;
  }
  parts << cur.trimmed();
  return parts;
}

std::optional<Format> formatNamed(const QString& name) {
  const QString n = name.trimmed().toLower();
  if (n.isEmpty()) return Format::Default;
  if (n == "text") return Format::Text;
  if (n == "amount") return Format::Amount;
  if (n == "quantity") return Format::Quantity;
  if (n == "price") return Format::Price;
  if (n == "whole") return Format::Whole;
  if (n == "int") return Format::Int;
  if (n == "date") return Format::Date;
  if (n == "yesno") return Format::YesNo;
  return std::nullopt;
}

std::optional<Align> alignNamed(const QString& name) {
  const QString n = name.trimmed().toLower();
  if (n == "left" || n == "l") return Align::Left;
  if (n == "center" || n == "centre" || n == "c") return Align::Center;
  if (n == "right" || n == "r") return Align::Right;
  return std::nullopt;
}

bool isTextOption(const QString& w) {
  const QString n = w.trimmed().toLower();
  return n == "bold" || n == "cyr" || alignNamed(n).has_value();
}

// Applies the options of a text line; false for an unknown option.
bool applyTextOptions(TextLine& line, const QStringList& options, QString* bad) {
  for (const QString& o : options) {
    const QString n = o.trimmed().toLower();
    if (n.isEmpty()) continue;
    if (n == "bold") line.bold = true;
    else if (n == "cyr") line.cyr = true;
    else if (auto a = alignNamed(n)) line.align = *a;
    else {
      *bad = o;
      return false;
    }
  }
  return true;
}

bool isIdentifier(const QString& s) {
  static const QRegularExpression re("^[A-Za-z_][A-Za-z0-9_]*$");
  return re.match(s).hasMatch();
}

// A column value that is one expression rather than a text with fields.
bool isExpression(const QString& v) { return isValueExpression(v); }

QStringList findFolderNoCase(const QString& dir) { return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

// The file in `folder` whose name stem is `stem`, any extension, ".dxr" first.
QString findByStem(const QString& folder, const QString& stem) {
  QDir dir(folder);
  if (!dir.exists()) return {};
  QString other;
  for (const QString& e : dir.entryList(QDir::Files)) {
    const QFileInfo fi(e);
    if (fi.completeBaseName().compare(stem, Qt::CaseInsensitive) != 0) continue;
    if (fi.suffix().compare("dxr", Qt::CaseInsensitive) == 0) return dir.filePath(e);
    if (other.isEmpty()) other = dir.filePath(e);
  }
  return other;
}

}  // namespace template_detail

std::vector<TextPiece> splitText(const QString& text) {
  static const QRegularExpression field(
      R"(\{\s*(?:(page|pages|today|value)|([A-Za-z_]\w*)\s*\.\s*([A-Za-z_]\w*))\s*(?::\s*(\w+)\s*)?\})",
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression call(R"(\{\s*(?:left|times|printed|days|iif)\s*\()", QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression close(R"(\s*(?::\s*(\w+)\s*)?\})");
  std::vector<TextPiece> out;
  qsizetype at = 0;
  auto add = [&](qsizetype start, qsizetype end, TextPiece p) {
    if (start > at) out.push_back({false, text.mid(at, start - at)});
    out.push_back(std::move(p));
    at = end;
  };
  // The format of a field; false when the name is none (the braces are then text).
  auto formatOf = [](const QString& name, TextPiece& p) {
    if (name.isEmpty()) return true;
    if (name.compare("cyr", Qt::CaseInsensitive) == 0) {
      p.cyr = true;
      return true;
    }
    // "z3": a whole number written with leading zeros to three digits.
    if (name.size() > 1 && (name[0] == 'z' || name[0] == 'Z')) {
      bool ok = false;
      const int n = name.mid(1).toInt(&ok);
      if (ok && n > 0 && n <= 20) {
        p.format = Format::Int;
        p.zeros = n;
        return true;
      }
    }
    const auto f = template_detail::formatNamed(name);
    if (f) p.format = *f;
    return f.has_value();
  };
  qsizetype from = 0;
  while ((from = text.indexOf('{', from)) >= 0) {
    const auto m = field.match(text, from, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (m.hasMatch()) {
      TextPiece p;
      p.field = true;
      p.text = m.captured(1).isEmpty() ? m.captured(2) + "." + m.captured(3) : m.captured(1).toLower();
      if (formatOf(m.captured(4), p)) {
        add(from, m.capturedEnd(), p);
        from = m.capturedEnd();
        continue;
      }
    } else if (const auto c = call.match(text, from, QRegularExpression::NormalMatch,
                                        QRegularExpression::AnchorAtOffsetMatchOption);
               c.hasMatch()) {
      // A value of the formula language: to the parenthesis that closes its
      // call, past texts in quotes and columns in braces.
      qsizetype i = c.capturedEnd(), depth = 1;
      while (i < text.size() && depth > 0) {
        const QChar ch = text.at(i);
        if (ch == '(') ++depth;
        else if (ch == ')') --depth;
        else if (ch == '{') {
          const qsizetype e = text.indexOf('}', i);
          if (e < 0) break;
          i = e;
        } else if (ch == '\'' || ch == '"') {
          const qsizetype e = text.indexOf(ch, i + 1);
          if (e < 0) break;
          i = e;
        }
        ++i;
      }
      const auto end = depth == 0 ? close.match(text, i, QRegularExpression::NormalMatch,
                                                QRegularExpression::AnchorAtOffsetMatchOption)
                                  : QRegularExpressionMatch();
      TextPiece p;
      p.field = p.expression = true;
      p.text = text.mid(from + 1, i - from - 1).trimmed();
      if (end.hasMatch() && formatOf(end.captured(1), p)) {
        add(from, end.capturedEnd(), p);
        from = end.capturedEnd();
        continue;
      }
    }
    ++from;  // not a field: the brace stays as written
  }
  if (at < text.size()) out.push_back({false, text.mid(at)});
  return out;
}

bool isParameterTable(const QString& t) {
  for (const char* n : {"Naslov", "Izlez", "datIOS", "datBilansi"})
    if (t.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
  return false;
}

std::optional<ReportTemplate> parseTemplate(const QString& text, QString* error) {
  using namespace template_detail;
  ReportTemplate t;
  const QStringList lines = text.split('\n');
  auto bad = [&](int lineNo, const QString& why) {
    if (error) *error = QString("red %1: %2").arg(lineNo).arg(why);
    return std::nullopt;
  };
  for (int i = 0; i < lines.size(); ++i) {
    const int no = i + 1;
    QString line = lines[i];
    if (line.endsWith('\r')) line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith('#')) continue;
    const int sp = static_cast<int>(trimmed.indexOf(QRegularExpression("\\s")));
    const QString keyword = (sp < 0 ? trimmed : trimmed.left(sp)).toLower();
    const QString rest = sp < 0 ? QString() : trimmed.mid(sp + 1).trimmed();
    const QStringList parts = splitParts(rest);

    if (keyword == "table") {
      TemplateTable tt;
      tt.name = parts.value(0);
      if (!isIdentifier(tt.name)) return bad(no, QString("pogresno ime na tabela '%1'").arg(tt.name));
      for (const TemplateTable& o : t.tables)
        if (o.name.compare(tt.name, Qt::CaseInsensitive) == 0)
          return bad(no, QString("tabelata %1 e navedena dvapati").arg(tt.name));
      if (parts.size() > 1) {
        const QString j = parts[1].toLower().simplified();
        if (j == "left join" || j == "left") tt.join = JoinKind::Left;
        else if (j == "join" || j == "inner join") tt.join = JoinKind::Inner;
        else return bad(no, QString("nepoznato povrzuvanje '%1'").arg(parts[1]));
        tt.on = parts.value(2);
        if (tt.on.isEmpty()) return bad(no, "nedostasuva uslovot na povrzuvanjeto");
        if (t.tables.empty()) return bad(no, "prvata tabela ne se povrzuva");
      }
      t.tables.push_back(tt);
    } else if (keyword == "sort") {
      if (rest.isEmpty()) return bad(no, "nedostasuva pole za podreduvanje");
      t.sort << rest;
    } else if (keyword == "page") {
      const QString o = rest.toLower();
      if (o == "landscape") t.landscape = true;
      else if (o == "portrait") t.landscape = false;
      else return bad(no, QString("nepoznata orientacija '%1'").arg(rest));
    } else if (keyword == "captions") {
      if (rest.compare("cyr", Qt::CaseInsensitive) == 0) t.captionsCyr = true;
      else if (rest.compare("latin", Qt::CaseInsensitive) == 0) t.captionsCyr = false;
      else return bad(no, QString("nepoznata opcija '%1'").arg(rest));
    } else if (keyword == "for") {
      if (rest.compare("others", Qt::CaseInsensitive) != 0) return bad(no, QString("nepoznata opcija '%1'").arg(rest));
      t.forOthers = true;
    } else if (keyword == "font") {
      bool ok = false;
      const double pt = rest.toDouble(&ok);
      if (!ok || pt < 4 || pt > 30) return bad(no, QString("pogresna golemina na bukvite '%1'").arg(rest));
      t.fontPt = pt;
    } else if (keyword == "title" || keyword == "heading" || keyword == "footer" || keyword == "totals") {
      TextLine tl;
      tl.text = parts.value(0);
      tl.pieces = splitText(tl.text);
      if (keyword == "title") {
        tl.bold = true;
        tl.align = Align::Center;
      }
      if (keyword == "totals") tl.bold = true;
      QString badOpt;
      if (!applyTextOptions(tl, parts.mid(1), &badOpt)) return bad(no, QString("nepoznata opcija '%1'").arg(badOpt));
      if (keyword == "title") {
        t.header.push_back({HeaderPart::Title, static_cast<int>(t.titles.size())});
        t.titles.push_back(tl);
      } else if (keyword == "heading") {
        t.header.push_back({HeaderPart::Heading, static_cast<int>(t.headings.size())});
        t.headings.push_back(tl);
      } else if (keyword == "footer") {
        t.footer = tl;
      } else {
        t.totals = tl;
      }
    } else if (keyword == "block") {
      TemplateBlock b;
      QStringList captions;
      for (const QString& part : parts) {
        if (part.compare("cyr", Qt::CaseInsensitive) == 0) b.cyr = true;
        else captions << part;
      }
      if (captions.size() > 2) return bad(no, "blokot ima najmnogu dva naslova");
      for (int side = 0; side < 2; ++side) {
        b.caption[side].text = captions.value(side);
        b.caption[side].pieces = splitText(b.caption[side].text);
        b.caption[side].bold = true;
        b.caption[side].cyr = b.cyr;
      }
      t.header.push_back({HeaderPart::Block, static_cast<int>(t.blocks.size())});
      t.blocks.push_back(b);
    } else if (keyword == "left" || keyword == "right") {
      if (t.blocks.empty()) return bad(no, QString("'%1' bara 'block' pred nego").arg(keyword));
      if (parts.size() < 2 || parts[1].isEmpty()) return bad(no, QString("'%1' bara: oznaka | tekst").arg(keyword));
      TemplateBlock& b = t.blocks.back();
      BlockLine l;
      l.label.text = parts[0];
      l.text.text = parts[1];
      for (const QString& o : parts.mid(2)) {
        if (o.compare("bold", Qt::CaseInsensitive) == 0) l.text.bold = true;
        else if (!o.isEmpty()) return bad(no, QString("nepoznata opcija '%1'").arg(o));
      }
      for (TextLine* x : {&l.label, &l.text}) {
        x->pieces = splitText(x->text);
        x->cyr = b.cyr;
      }
      b.lines[keyword == "left" ? 0 : 1].push_back(l);
    } else if (keyword == "summary") {
      if (parts.size() < 2 || parts[1].isEmpty()) return bad(no, "zbirot bara: tekst | iznos");
      TemplateSummary sm;
      sm.label.text = parts[0];
      sm.value = parts[1];
      for (const QString& o : parts.mid(2)) {
        const QString n = o.toLower();
        if (n.startsWith("per ") || n == "per") {
          sm.per = o.mid(3).trimmed();
          if (sm.per.isEmpty()) return bad(no, "po 'per' se ocekuva vrednost");
        } else if (n == "bold") sm.label.bold = true;
        else if (n == "cyr") sm.label.cyr = true;
        else if (n == "nonzero") sm.nonzero = true;
        else if (!n.isEmpty()) return bad(no, QString("nepoznata opcija '%1'").arg(o));
      }
      sm.label.pieces = splitText(sm.label.text);
      t.summary.push_back(sm);
    } else if (keyword == "signatures") {
      bool cyr = false;
      QStringList captions;
      for (const QString& part : parts) {
        if (part.compare("cyr", Qt::CaseInsensitive) == 0) cyr = true;
        else if (!part.isEmpty()) captions << part;
      }
      if (captions.isEmpty()) return bad(no, "nedostasuvaat naslovite na potpisite");
      for (const QString& c : captions) {
        TextLine l;  // a caption of literal text
        l.text = c;
        l.cyr = cyr;
        l.align = Align::Center;
        t.signatures.push_back(l);
      }
    } else if (keyword == "place" || keyword == "box") {
      const bool box = keyword == "box";
      const int sizes = box ? 4 : 3;
      if (parts.size() < sizes + (box ? 2 : 1))
        return bad(no, box ? "'box' bara: x | y | sirina | visina | naslov | tekst" : "'place' bara: x | y | sirina | tekst");
      TemplatePlaced pl;
      double* at[4] = {&pl.xMm, &pl.yMm, &pl.widthMm, &pl.heightMm};
      for (int k = 0; k < sizes; ++k) {
        bool ok = false;
        *at[k] = parts[k].toDouble(&ok);
        if (!ok || *at[k] < 0 || *at[k] > 420 || (k >= 2 && *at[k] <= 0))
          return bad(no, QString("pogresna mera '%1'").arg(parts[k]));
      }
      if (box) {
        pl.caption.text = parts[sizes];
        pl.caption.pieces = splitText(pl.caption.text);
      }
      pl.text.text = parts[box ? sizes + 1 : sizes];
      if (pl.text.text.isEmpty() && !box) return bad(no, "nedostasuva tekstot na 'place'");
      QStringList options = parts.mid(box ? sizes + 2 : sizes + 1);
      for (qsizetype k = options.size() - 1; k >= 0; --k) {
        const QStringList w = options[k].simplified().split(' ');
        if (box && w.size() == 1 && w[0].compare("sum", Qt::CaseInsensitive) == 0) {
          pl.sum = true;
          options.removeAt(k);
          continue;
        }
        if (w.size() != 2) continue;
        bool ok = false;
        if (w[0].compare("lines", Qt::CaseInsensitive) == 0) {
          if (box) return bad(no, "'box' gi ima redovite sto gi sobira ramkata, bez 'lines'");
          pl.lines = w[1].toInt(&ok);
          if (!ok || pl.lines < 1 || pl.lines > 9) return bad(no, QString("pogresen broj na redovi '%1'").arg(w[1]));
        } else if (w[0].compare("size", Qt::CaseInsensitive) == 0) {
          pl.sizePt = w[1].toDouble(&ok);
          if (!ok || pl.sizePt < 6 || pl.sizePt > 24) return bad(no, QString("pogresna golemina '%1'").arg(w[1]));
        } else {
          continue;
        }
        options.removeAt(k);
      }
      QString badOpt;
      if (!applyTextOptions(pl.text, options, &badOpt)) return bad(no, QString("nepoznata opcija '%1'").arg(badOpt));
      if (pl.sum && pl.text.text.isEmpty()) return bad(no, "'sum' bara iznos");
      pl.text.pieces = splitText(pl.text.text);
      t.placed.push_back(pl);
    } else if (keyword == "form") {
      if (!rest.startsWith("per ", Qt::CaseInsensitive) || rest.mid(4).trimmed().isEmpty())
        return bad(no, "'form' bara: per vrednost");
      if (!t.groups.empty()) return bad(no, "obrazecot ima edna 'form per'");
      TemplateGroup g;
      g.value = rest.mid(4).trimmed();
      g.newPage = true;
      g.form = true;
      t.groups.push_back(g);
    } else if (keyword == "column") {
      if (parts.size() < 5) return bad(no, "kolonata bara: vrednost | naslov | sirina | poramnuvanje | format");
      TemplateColumn c;
      c.value = parts[0];
      if (c.value.isEmpty()) return bad(no, "nedostasuva vrednosta na kolonata");
      c.isText = !isExpression(c.value);
      if (c.isText) c.pieces = splitText(c.value);
      c.caption = parts[1];
      c.captionPieces = splitText(c.caption);
      bool ok = false;
      c.widthMm = parts[2].toDouble(&ok);
      if (!ok || c.widthMm <= 0 || c.widthMm > 400) return bad(no, QString("pogresna sirina '%1'").arg(parts[2]));
      const auto a = alignNamed(parts[3]);
      if (!a) return bad(no, QString("nepoznato poramnuvanje '%1'").arg(parts[3]));
      c.align = *a;
      const auto f = formatNamed(parts[4]);
      if (!f || *f == Format::Default) return bad(no, QString("nepoznat format '%1'").arg(parts[4]));
      c.format = *f;
      for (const QString& o : parts.mid(5)) {
        const QString n = o.toLower();
        if (n == "sum") c.sum = true;
        else if (n == "balance") c.sum = c.balance = true;
        else if (n == "cyr") c.cyr = true;
        else if (!n.isEmpty()) return bad(no, QString("nepoznata opcija '%1'").arg(o));
      }
      if (c.sum && c.format != Format::Amount && c.format != Format::Quantity && c.format != Format::Price &&
          c.format != Format::Whole)
        return bad(no, "zbir se pravi samo na iznosi i kolicini");
      t.columns.push_back(c);
    } else if (keyword == "group") {
      if (parts.size() < 2) return bad(no, "grupata bara: vrednost | tekst na zaglavieto");
      if (!t.groups.empty() && t.groups.back().hideDetails)
        return bad(no, "\"hidedetails\" ja ima samo najvnatresnata grupa");
      TemplateGroup g;
      g.value = parts[0];
      if (g.value.isEmpty()) return bad(no, "nedostasuva vrednosta na grupata");
      if (parts[1].compare("hidedetails", Qt::CaseInsensitive) == 0) {
        // One row per group: no header, no footer.
        g.hideDetails = true;
        for (const QString& o : parts.mid(2)) {
          if (o.compare("unbalanced", Qt::CaseInsensitive) == 0) g.unbalancedOnly = true;
          else if (o.compare("inorder", Qt::CaseInsensitive) == 0) g.inOrder = true;
          else if (o.compare("summed", Qt::CaseInsensitive) == 0) g.summed = true;
          else if (!o.isEmpty()) return bad(no, QString("nepoznata opcija '%1'").arg(o));
        }
        if (g.summed && (g.inOrder || g.unbalancedOnly))
          return bad(no, "\"summed\" ne odi so \"inorder\" ni so \"unbalanced\"");
        t.groups.push_back(g);
        continue;
      }
      for (const QString& o : parts.mid(2))
        if (o.compare("hidedetails", Qt::CaseInsensitive) == 0)
          return bad(no, "\"hidedetails\" stoi vednas po vrednosta na grupata, bez zaglavie");
      g.header.text = parts[1];
      g.header.bold = true;
      int optFrom = 2;
      auto isUnbalanced = [](const QString& w) { return w.trimmed().compare("unbalanced", Qt::CaseInsensitive) == 0; };
      auto isNewPage = [](const QString& w) { return w.trimmed().compare("newpage", Qt::CaseInsensitive) == 0; };
      if (parts.size() > 2 && !isTextOption(parts[2]) && !isUnbalanced(parts[2]) && !isNewPage(parts[2])) {
        TextLine f;
        f.text = parts[2];
        f.bold = true;
        g.footer = f;
        optFrom = 3;
      }
      QStringList options = parts.mid(optFrom);
      for (qsizetype i = options.size() - 1; i >= 0; --i)
        if (isUnbalanced(options[i])) {
          g.unbalancedOnly = true;
          options.removeAt(i);
        } else if (isNewPage(options[i])) {
          if (!t.groups.empty()) return bad(no, "\"newpage\" ja ima samo najnadvoresnata grupa");
          g.newPage = true;
          options.removeAt(i);
        }
      QString badOpt;
      if (!applyTextOptions(g.header, options, &badOpt))
        return bad(no, QString("nepoznata opcija '%1'").arg(badOpt));
      g.header.pieces = splitText(g.header.text);
      if (g.footer) {
        g.footer->cyr = g.header.cyr;
        g.footer->pieces = splitText(g.footer->text);
      }
      t.groups.push_back(g);
    } else {
      return bad(no, QString("nepoznat zbor '%1'").arg(keyword));
    }
  }
  const bool form = !t.placed.empty();
  const bool formGroup = t.groups.size() == 1 && t.groups.front().form;
  const bool list = !t.titles.empty() || !t.headings.empty() || !t.blocks.empty() ||
                    (!t.groups.empty() && !formGroup) || !t.summary.empty() || !t.signatures.empty() || t.totals ||
                    t.footer;
  const char* missing = t.tables.empty()    ? "izvestajot ne naveduva nitu edna tabela"
                        : form && list      ? "obrazecot so 'place' nema naslovi, blokovi, grupi ni zbirovi"
                        : formGroup && !form ? "'form per' bara obrazec so 'place' ili 'box'"
                        : !form && t.columns.empty() ? "izvestajot nema nitu edna kolona"
                                                     : nullptr;
  if (missing) {
    if (error) *error = missing;
    return std::nullopt;
  }
  const bool anyUnbalanced = std::any_of(t.groups.begin(), t.groups.end(), [](const TemplateGroup& g) { return g.unbalancedOnly; });
  if (anyUnbalanced && std::count_if(t.columns.begin(), t.columns.end(), [](const TemplateColumn& c) { return c.sum; }) < 2) {
    if (error) *error = "\"unbalanced\" bara dve koloni so zbir";
    return std::nullopt;
  }
  // A summary reads every record; "summed" reads the groups' sums.
  if (!t.groups.empty() && t.groups.back().summed && !t.summary.empty()) {
    if (error) *error = "\"summary\" ne odi so \"summed\"";
    return std::nullopt;
  }
  // The summary counts every record; "unbalanced" leaves some out.
  if (anyUnbalanced && !t.summary.empty()) {
    if (error) *error = "\"summary\" ne odi so \"unbalanced\"";
    return std::nullopt;
  }
  return t;
}

QString findTemplateFile(const QString& legacyPath) {
  using namespace template_detail;
  if (legacyPath.trimmed().isEmpty()) return {};
  const QString mapped = mapLegacyPath(legacyPath);
  const QFileInfo fi(mapped);
  const QString stem = fi.completeBaseName();
  if (stem.isEmpty()) return {};
  if (QString f = findByStem(fi.absolutePath(), stem); !f.isEmpty()) return f;

  // The program's own templates, for a path on the J: drive.
  return findProgramTemplate(legacyPath, programDataFolders());
}

QString findProgramTemplate(const QString& legacyPath, const QStringList& programFolders) {
  using namespace template_detail;
  QString p = legacyPath.trimmed();
  p.replace('\\', '/');
  static const QRegularExpression jDrive("^[Jj]:/*");
  const auto m = jDrive.match(p);
  if (!m.hasMatch()) return {};
  const QStringList parts = p.mid(m.capturedLength()).split('/', Qt::SkipEmptyParts);
  if (parts.isEmpty()) return {};
  for (const QString& folder : programFolders) {
    QString cur = folder + "/J";
    for (int i = 0; i + 1 < parts.size() && !cur.isEmpty(); ++i) {
      if (parts[i] == "." || parts[i] == "..") return {};
      QString next;
      for (const QString& e : findFolderNoCase(cur))
        if (e.compare(parts[i], Qt::CaseInsensitive) == 0) next = cur + "/" + e;
      cur = next;
    }
    if (cur.isEmpty()) continue;
    if (QString f = findByStem(cur, QFileInfo(parts.last()).completeBaseName()); !f.isEmpty()) return f;
  }
  return {};
}

}  // namespace dx::report
