#include "client_workbooks.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace dxtest {

namespace {

const SourceCell &cwEmpty() {
  static const SourceCell c;
  return c;
}

// A cell by the source's rules: 'text, dd.mm.yyyy a date, a plain number,
// anything else a text.
SourceCell cwTyped(const QString &text) {
  static const QRegularExpression number(R"(^-?(0|[1-9]\d*)(\.\d+)?$)");
  static const QRegularExpression date(R"(^(\d{2})\.(\d{2})\.(\d{4})$)");
  SourceCell c;
  if (text.isEmpty()) return c;
  if (text.startsWith('\'')) {
    c.kind = SourceCell::Kind::Text;
    c.text = text.mid(1);
  } else if (const QRegularExpressionMatch m = date.match(text); m.hasMatch()) {
    c.kind = SourceCell::Kind::Date;
    c.date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
  } else if (number.match(text).hasMatch()) {
    c.kind = SourceCell::Kind::Number;
    c.number = text.toDouble();
  } else {
    c.kind = SourceCell::Kind::Text;
    c.text = text;
  }
  return c;
}

ClientSource cwRead() {
  ClientSource out;
  QFile f(QStringLiteral(DX_CLIENT_WORKBOOKS "/primeri.txt"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << f.fileName().toStdString();
  QTextStream in(&f);
  static const QRegularExpression row(R"(^(\d+):(.*)$)");
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.trimmed().isEmpty() || line.trimmed().startsWith('#')) continue;
    if (line.startsWith("@name ")) {
      const qsizetype eq = line.indexOf('=');
      out.names.emplace_back(line.mid(6, eq - 6).trimmed(), line.mid(eq + 1).trimmed());
    } else if (line.startsWith('[')) {
      out.sheets.push_back({line.trimmed().mid(1).chopped(1), {}});
    } else if (const QRegularExpressionMatch m = row.match(line); m.hasMatch() && !out.sheets.empty()) {
      std::vector<SourceCell> &cells = out.sheets.back().rows[m.captured(1).toInt()];
      for (const QString &raw : m.captured(2).split('|')) {
        const QString t = raw.trimmed();
        if (t.startsWith('=')) {
          const qsizetype arrow = t.indexOf("=>");
          SourceCell c = cwTyped(t.mid(arrow + 2).trimmed());
          c.formula = t.mid(1, arrow - 1).trimmed();
          cells.push_back(c);
        } else {
          cells.push_back(cwTyped(t));
        }
      }
    } else {
      ADD_FAILURE() << "not a line of the source: " << line.toStdString();
    }
  }
  return out;
}

}  // namespace

const SourceCell &SourceSheet::cell(int row, int column) const {
  const auto it = rows.find(row);
  if (it == rows.end() || column < 0 || column >= static_cast<int>(it->second.size())) return cwEmpty();
  return it->second[static_cast<size_t>(column)];
}

const SourceSheet *ClientSource::sheet(const QString &name) const {
  for (const SourceSheet &s : sheets)
    if (s.name == name) return &s;
  return nullptr;
}

const ClientSource &clientSource() {
  static const ClientSource source = cwRead();
  return source;
}

QStringList clientWorkbooks() {
  QStringList out;
  for (const char *program : {"libreoffice", "gnumeric"})
    for (const char *format : {"xlsx", "xls", "ods"})
      out << QString(DX_CLIENT_WORKBOOKS "/%1/primeri.%2").arg(program, format);
  return out;
}

QString clientTwin(const QString &path) {
  lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
  if (!wb) {
    ADD_FAILURE() << "cannot write " << path.toStdString();
    return {};
  }
  lxw_format *dateFormat = workbook_add_format(wb);
  format_set_num_format(dateFormat, "dd.mm.yyyy");
  for (const SourceSheet &s : clientSource().sheets) {
    lxw_worksheet *ws = workbook_add_worksheet(wb, s.name.toUtf8().constData());
    for (const auto &[row, cells] : s.rows)
      for (size_t c = 0; c < cells.size(); ++c) {
        const SourceCell &cell = cells[c];
        const lxw_row_t r = static_cast<lxw_row_t>(row - 1);
        const lxw_col_t col = static_cast<lxw_col_t>(c);
        const QByteArray formula = ("=" + cell.formula).toUtf8();
        switch (cell.kind) {
          case SourceCell::Kind::Empty:
            break;
          case SourceCell::Kind::Text:
            if (cell.formula.isEmpty())
              worksheet_write_string(ws, r, col, cell.text.toUtf8().constData(), nullptr);
            else
              worksheet_write_formula_str(ws, r, col, formula.constData(), nullptr, cell.text.toUtf8().constData());
            break;
          case SourceCell::Kind::Number:
            if (cell.formula.isEmpty())
              worksheet_write_number(ws, r, col, cell.number, nullptr);
            else
              worksheet_write_formula_num(ws, r, col, formula.constData(), nullptr, cell.number);
            break;
          case SourceCell::Kind::Date: {
            lxw_datetime d = {cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0};
            if (cell.formula.isEmpty())
              worksheet_write_datetime(ws, r, col, &d, dateFormat);
            else
              worksheet_write_formula_num(ws, r, col, formula.constData(), dateFormat,
                                          static_cast<double>(QDate(1899, 12, 30).daysTo(cell.date)));
            break;
          }
        }
      }
  }
  for (const auto &[name, text] : clientSource().names)
    workbook_define_name(wb, name.toUtf8().constData(), ("=\"" + text + "\"").toUtf8().constData());
  if (workbook_close(wb) != LXW_NO_ERROR) {
    ADD_FAILURE() << "cannot write " << path.toStdString();
    return {};
  }
  return path;
}

}  // namespace dxtest
