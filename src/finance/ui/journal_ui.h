#pragma once
// Small builders shared by the journal windows.
#include <QString>

#include "common/core/money.h"
#include "finance/core/journal_texts.h"

class QAbstractItemModel;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace dx::finance {

// An entry box of `maxLength` characters with its initial text.
QLineEdit* box(QWidget* parent, const char* name, int maxLength, const QString& text = {},
               Qt::Alignment align = Qt::AlignLeft);
// A free-text box shown in the display font (its value stays 7-bit).
QLineEdit* textBox(QWidget* parent, const char* name, int maxLength);
// A read-only box shown in the display font.
QLineEdit* display(QWidget* parent, const char* name, const QString& text = {});
QPushButton* button(QWidget* parent, const char* name, const QString& caption7);
QLabel* label(QWidget* parent, const char* name, const QString& caption7);
// The stored text of a box (7-bit for the display-font boxes).
QString boxValue(const QLineEdit* box);
void setBoxValue(QLineEdit* box, const QString& value);
// A caption in the display font.
QString cyrText(const QString& ascii7);
// Shows the grid's text cells in the display font.
void setGridFont(QTableView* grid);
// A review's grid of whole rows in the display font: one row chosen at a
// time, nothing edited, no row headers.
QTableView* rowsGrid(QWidget* parent, const char* name, QAbstractItemModel* model);
// The period of a report as it opens: from the first day of the working
// year to the working date.
void workingYearToDate(QLineEdit* datPoc, QLineEdit* datZav);
// A row of a window's head: `caption` in column 0, the code box and its list
// button (none: null) in columns 1 and 2, the name beside them from column 3
// over `nameSpan` columns (none: null).
void codeRow(QGridLayout* head, int row, QWidget* caption, QWidget* code, QWidget* pick, QWidget* name,
             int nameSpan = 1);

}  // namespace dx::finance
