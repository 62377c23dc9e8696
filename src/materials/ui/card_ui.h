#pragma once
// What the article card windows share: the grid columns they lay out, the
// reading of their code and period boxes, the right that opens them, the
// names beside their boxes and the boxes of the window that opened them.
#include <QDate>
#include <QString>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace dx::materials::cardui {

inline constexpr const char* kRightsField = "dozSostojbaMat";
inline constexpr const char* kSiteDokumenti = "site dokumenti";
inline constexpr const char* kMsgVidNeBroj = "Vidot na dokumentot mora da bide cel broj: ";
inline constexpr const char* kMsgArtikalPrazen = "Molam odberete artikal !!!";

// A grid column: its title (7-bit, shown in the display font), width in
// twips and alignment.
struct Col {
  const char* title;
  int widthTw;
  Qt::Alignment align;
};
std::vector<int> widths(std::span<const Col> cols);

// The article code as the caption quotes it.
QString readQuoted(const QString& code);
// A code box read as a whole number: empty is 0; nullopt (after the
// message) for any other text that is no whole number.
std::optional<qint64> codeBox(QLineEdit* b, const char* message);
// The two period boxes read as dates; nullopt after the message of the
// first that is none.
std::optional<std::pair<QDate, QDate>> periodOf(QLineEdit* od, QLineEdit* doo);
// Whether the user may see the stock; says why not.
bool mayOpen();
// A label shown in the display font, from a 7-bit text.
void setName(QLabel* l, const QString& text7);
// The value of the opener's box of that name, as text.
QString openerBox(QWidget* opener, const char* name);
// A row of the head at row `r` of `head` (then the next row): the caption
// `lbl`, the code box, its list button and the name beside them.
void codeRow(QWidget* owner, QGridLayout* head, int& r, const char* lbl, const char* caption, QLineEdit* box,
             QPushButton* pick, QLabel* name);

}  // namespace dx::materials::cardui
