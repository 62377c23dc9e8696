#pragma once
// Report templates (".dxr"): a plain text file, one statement per line.
//
//   # a comment; blank lines are ignored; keywords in any letter case
//   table <Name>                     the n-th table line reads data-file slot n
//   table <Name> | left join | <condition>
//   table <Name> | join | <condition>
//                                    joins to the tables above it; <condition>
//                                    is a selection formula, e.g.
//                                    {dNalog.nalKonto} = {dKplan.kplKonto}.
//                                    A table without a join adds its rows to
//                                    every record (the parameter row).  The
//                                    parameter table Naslov is added at the end
//                                    when the template does not name it.
//   sort <field>                     the template's own sort, after the launch's
//                                    sort fields, e.g. "sort {dKplan.kplKonto}"
//   page portrait | landscape        (portrait when not given)
//   font <points>                    size of the body text (9 when not given)
//   captions cyr                     column captions in the display font
//   for others                       a paper for others (an invoice, a
//                                    dispatch or receipt note, a cash slip, a
//                                    statement): printed while the company's
//                                    own data (partner 1) hold no tax number,
//                                    it tells the user so, once a session
//   title <text> [| <options>]       large lines at the top of every page
//   heading <text> [| <options>]     smaller lines below the title
//   column <value> | <caption> | <width mm> | <align> | <format> [| sum|balance] [| cyr]
//                                    one detail column; <value> is a column
//                                    {Table.col}, left({Table.col}, n), a literal,
//                                    a value of the formula language (iif(),
//                                    times(), days(), + and -), or a text with
//                                    fields ("{A.x}/{A.y}"); the caption may
//                                    hold fields too, read as the headings
//                                    read theirs ("{Naslov.Tekst2}").
//                                    "sum" adds the amounts as the cells
//                                    print them (a paper adds up);
//                                    "balance" adds them as they are and
//                                    prints each sum once, as a window shows
//                                    a stock's value: the one row of a
//                                    summary group and the totals then read
//                                    what the window reads (not in a report
//                                    whose group is "summed", whose database
//                                    sums add the printed amounts)
//   group <value> | <header text> [| <footer text>] [| cyr] [| unbalanced]
//                                    a group break on <value> (outer groups
//                                    first); records are sorted by the groups
//                                    first.  The footer line carries the sums
//                                    of the "sum" columns of the group.
//                                    "unbalanced" leaves out a group whose
//                                    first two "sum" columns sum to the same
//                                    (a journal whose debits equal its
//                                    credits); the outer groups and the
//                                    totals then count only what is shown,
//                                    and an outer group left empty goes too.
//                                    "newpage" on the outermost group makes
//                                    each group a paper of its own (a
//                                    statement per partner): it begins a new
//                                    page with the titles, headings and
//                                    blocks, ends with its footer and the
//                                    signatures, and counts its own pages;
//                                    no report totals are printed.
//   group <value> | hidedetails [| unbalanced]
//                                    one row for each group instead of its
//                                    records (a summary): the "sum" columns
//                                    carry the group's sums, the others the
//                                    values of its first record; outer groups
//                                    and the totals are printed as usual.  It
//                                    is the innermost group.  "summed": the
//                                    database sums the records of each group
//                                    and hands over one row for each group
//                                    and value of the other columns (a summary
//                                    of very many records), the same rows;
//                                    not with "inorder", "unbalanced" or a
//                                    summary.
//   totals <text> [| cyr]            a last line with the sums of the report
//   footer <text> [| <options>]      at the bottom of every page
//
// The paper of a document (an invoice, a receipt note) has more:
//   block [<caption>] [| <caption>] [| cyr]
//                                    two columns of labelled lines (the seller
//                                    and the buyer, the dates and the terms),
//                                    each under its caption; the lines are:
//   left <label> | <text> [| bold]   a line of the left column of the block
//   right <label> | <text> [| bold]  above it, and of its right column.  A
//                                    line whose text comes out blank is left
//                                    out; an empty label gives the text the
//                                    whole width of its column.
//   summary <label> | <value> [| per <value>] [| bold] [| nonzero] [| cyr]
//                                    a line of the summary under the last line
//                                    of the report, its amount at the right
//                                    edge of the table: the sum of <value> (an
//                                    amount, e.g. times({T.price}, {T.qty}))
//                                    over every record, each record's amount
//                                    as printed (Money::asPrinted), as a
//                                    "sum" column adds its amounts as its
//                                    cells show them: a paper adds up.  "per": one line for
//                                    each distinct <value> after it, in rising
//                                    order, "{value}" in the label standing
//                                    for it (the VAT of each rate); summary
//                                    lines with the same "per" one after the
//                                    other are listed by it together.  "bold"
//                                    sets a line apart with a rule above it
//                                    (the amount to pay); "nonzero" leaves a
//                                    line of 0.00 out.
//   signatures <caption> [| <caption> ...] [| cyr]
//                                    lines to sign on, side by side, each with
//                                    its caption ("Izdal", "Primil"), after
//                                    the summary
//
// The paper of a form (a payment order) is a page of texts each standing in
// its box:
//   place <x mm> | <y mm> | <width mm> | <text> [| left|center|right] [| bold] [| cyr] [| lines <n>] [| size <pt>]
//                                    the text's top left corner <x> and <y>
//                                    from the paper's top left edge; a box of
//                                    "lines <n>" holds the text on up to n
//                                    lines (1 when not given); "size" sets it
//                                    in another size than the body's (a
//                                    form's name); a text that does not fit
//                                    its box is set smaller, and cut as the
//                                    last resort.
//   box <x mm> | <y mm> | <width mm> | <height mm> | <caption> | <text> [| <options of place>] [| sum]
//                                    a field of a form printed whole on plain
//                                    paper: a frame, its caption (the field's
//                                    number and name) in small letters at the
//                                    top of it, in the display font under
//                                    "captions cyr", and the text under the
//                                    caption, on as many lines as the frame
//                                    holds (set smaller where it needs to;
//                                    a box takes no "lines").  "sum": the
//                                    text is an amount,
//                                    the sum over the form's records of each
//                                    one's amount as printed.
//   form per <value>                 one form for each value (a page each,
//                                    the records sorted by it first): its
//                                    texts take the values of the value's
//                                    first record, its sums its records.
//                                    Without it the form is one, of the first
//                                    record (or the parameter row).
//                                    A form has no titles, headings, blocks,
//                                    other groups, summary, signatures or
//                                    footer; its columns, when it has any,
//                                    list its records under it (the lines an
//                                    order pays together).
// Titles, headings and blocks go down the page in the order the template
// gives them.  Titles and headings head every page; blocks, the summary and
// the signatures are printed once: the blocks on the first page, the summary
// and the signatures after the last line (together on the next page when the
// last one has no room left for them).
//
// <align>:   left | center | right  (also l, c, r)
// <format>:  text | amount ("##,##0.00") | quantity ("##,##0.000") |
//            price ("##,##0.0000") | whole ("##,##0") | int (digits only) |
//            date ("dd-mm-yyyy") | yesno ("Da"/"Ne")
// <options> of text lines: left | center | right | bold | cyr
// "cyr" shows the text in the Cyrillic display font (texts are kept as typed
// on the 7-bit keyboard).
//
// Fields inside texts: {Table.col} or {Table.col:<format>} (":cyr" for a
// text in the display font), {page}, {pages}, {today}, and {value} (the value
// of the group, in group texts).  A field may also be a value of the formula
// language that calls left(), times(), printed() or days(), with a format too:
// {days({dMater.matDatum}, {dMater.matDospeva})}, {times({T.p}, {T.q}):amount}.
// The company's own data, from the company database's partner 1 (the
// company itself), are the fields {company.name}, {company.address},
// {company.place} (postcode and place), {company.taxNumber},
// {company.account} (giro account), {company.bank} (the bank's name),
// {company.phone} and {company.fax}; blank without a company.  Title,
// heading and block fields take their values from the parameter row, or from
// the first record for the other tables.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/core/value.h"

namespace dx::report {

enum class Align { Left, Center, Right };
using Format = value::Format;
enum class JoinKind { None, Left, Inner };

struct TemplateTable {
  QString name;
  JoinKind join = JoinKind::None;
  QString on;  // join condition (formula)
};

// A text with fields, split into literal runs and fields.
struct TextPiece {
  bool field = false;
  QString text;              // literal text, or the field name ("Naslov.firma", "page", "value")
  Format format = Format::Default;
  bool cyr = false;          // field shown in the display font
  bool expression = false;   // a field that is a value of the formula language ("days({A.x}, {A.y})")
  int zeros = 0;             // format "z<n>": a whole number with leading zeros to n digits ("014")
};
std::vector<TextPiece> splitText(const QString& text);

struct TextLine {
  QString text;
  std::vector<TextPiece> pieces;
  Align align = Align::Left;
  bool bold = false;
  bool cyr = false;
};

struct TemplateColumn {
  QString value;                    // an expression or a text with fields
  bool isText = false;              // value is a text with fields
  std::vector<TextPiece> pieces;    // when isText
  QString caption;                  // may hold fields of the parameter row ("{Naslov.Tekst2}")
  std::vector<TextPiece> captionPieces;
  double widthMm = 20;
  Align align = Align::Left;
  Format format = Format::Text;
  bool sum = false;
  bool balance = false;  // "balance": summed as the amounts are, printed once
  bool cyr = false;
};

struct TemplateGroup {
  QString value;
  TextLine header;
  std::optional<TextLine> footer;
  bool unbalancedOnly = false;  // "unbalanced": groups whose two sums differ
  bool hideDetails = false;     // "hidedetails": one row per group, no records
  bool newPage = false;         // "newpage": each group a paper of its own
  // "inorder" (with hidedetails): the records keep the order of the sort
  // fields, and a group is a run of consecutive records of one value.
  bool inOrder = false;
  // "summed" (with hidedetails): the database sums the records of each
  // group, and only the sums are read.
  bool summed = false;
  bool form = false;  // "form per": no header or footer, a form of its own
};

// A line of a block: a label and a text with fields.
struct BlockLine {
  TextLine label;
  TextLine text;  // bold when asked
};

// Two columns of labelled lines, each under its caption (an empty caption:
// none).
struct TemplateBlock {
  TextLine caption[2];
  std::vector<BlockLine> lines[2];
  bool cyr = false;
};

// A line of the summary under the report.
struct TemplateSummary {
  TextLine label;   // bold for a line set apart; "{value}" the value of "per"
  QString value;    // an amount
  QString per;      // empty: one line for the whole report
  bool nonzero = false;
};

// A text of a form, at its place on the paper ("place"), or a field in its
// frame ("box").
struct TemplatePlaced {
  TextLine text;
  double xMm = 0, yMm = 0, widthMm = 0;
  int lines = 1;  // the lines the box holds
  double sizePt = 0;  // 0: the body's size
  // "box": the frame's height, its caption; `sum` the text an amount summed
  // over the form's records.
  double heightMm = 0;
  TextLine caption;
  bool sum = false;
};

// Where the titles, headings and blocks stand in the template's order.
struct HeaderPart {
  enum Kind { Title, Heading, Block } kind = Title;
  int index = 0;  // into titles, headings or blocks
};

struct ReportTemplate {
  std::vector<TemplateTable> tables;
  QStringList sort;
  bool landscape = false;
  double fontPt = 9;
  std::vector<TextLine> titles, headings;
  std::vector<TemplateColumn> columns;
  bool captionsCyr = false;
  bool forOthers = false;  // "for others"
  std::vector<TemplateGroup> groups;
  std::optional<TextLine> totals;
  std::optional<TextLine> footer;
  std::vector<TemplateBlock> blocks;
  std::vector<HeaderPart> header;  // titles, headings and blocks in order
  std::vector<TemplateSummary> summary;
  std::vector<TextLine> signatures;
  std::vector<TemplatePlaced> placed;  // a pre-printed form's texts ("place")
};

// Reads a template's text.  On failure returns nullopt with the reason (and
// the line number) in *error.
std::optional<ReportTemplate> parseTemplate(const QString& text, QString* error);

// Finds the template file for a path as the windows write it
// ("J:\Sifrarnici\crKplan.rpt"): the folders without regard to case, the file
// by its name stem with any extension (".dxr" first).  Looks under the data
// root first, then among the program's own templates (programDataFolders()
// in paths.h: the installed ones, those built into the program).  Empty
// when there is none.
QString findTemplateFile(const QString& legacyPath);
// The program's own template for a path on the J: drive, looked up in
// <folder>/J of each of `programFolders` in turn.
QString findProgramTemplate(const QString& legacyPath, const QStringList& programFolders);

// True for the tables of the report-parameter database.
bool isParameterTable(const QString& table);

}  // namespace dx::report
