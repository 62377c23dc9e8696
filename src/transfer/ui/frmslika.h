#pragma once
// The scanned pages of an incoming invoice of the client's invoice book,
// one page at a time: a click shows the next page that exists (up to the
// fifth), a double click goes back to the book's amount box and closes.
// The pages are <stem>_1.jpg to _5.jpg of J:\Prenos\Vlezni Fakturi Qelvan,
// the stem read from the book window's box txtFakturaTire.
#include <QString>
#include <QWidget>

class QLabel;

namespace dx::transfer {

inline constexpr const char* kScanWindow = "frmSlika";
inline constexpr const char* kBookWindow = "frmKnigaQelvan";

class FrmSlika : public QWidget {
 public:
  explicit FrmSlika(QWidget* parent = nullptr);
  // Loads the invoice whose stem the book window shows, from its first page.
  void load();
  // Loads the stem given (the book window's text, trimmed here).
  void loadStem(const QString& stem);
  void nextPage();
  // Focuses the book's amount box and closes.
  void backToBook();
  int page() const { return page_; }
  QString stem() const { return stem_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void showPage();
  QLabel* Picture1_ = nullptr;
  QString stem_;
  int page_ = 1;
};

// The stem the open book window shows; empty when it is not open.
QString bookScanStem();

}  // namespace dx::transfer
