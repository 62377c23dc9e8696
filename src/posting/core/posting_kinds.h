#pragma once
// The posting procedures of the posting window and the kind table that
// chooses one for a document kind, with the replacements some company
// profiles make.  Both are data: a procedure is its journal kind, number
// rule, zero check, tariff table and whether it honours Storno, beside the
// function that writes its lines (stock_postings.h for the receipts, stock
// movements and production).
#include <QString>
#include <span>

#include "posting/core/posting_frame.h"

namespace dx::posting {

using Procedure = Result (*)(Frame&);

// The journal kind a procedure writes.
enum class VidRule {
  Window,      // the listed kind's journal kind (VidNalog)
  WindowOrFM,  // the same, or "FM" under SamoTrosok
  Own,         // a kind of its own, which replaces VidNalog for the rest of the run
};

struct ProcedureDef {
  const char* name;
  VidRule vid;
  const char* ownVid;  // VidRule::Own
  NumberRule number;
  ZeroCheck check;
  int maxTariff;  // the highest tariff of its tables
  bool honoursStorno;
  Procedure fn;  // nullptr: posts nothing (`empty`)
  bool empty;    // posts nothing by design: its documents pass silently
};

struct ProfileReplacement {
  const char* profil;
  const char* procedure;
};

struct KindRow {
  int kind;
  bool storno;
  const char* procedure;  // nullptr: nothing is posted
  std::span<const ProfileReplacement> replacements;
};

std::span<const ProcedureDef> procedures();
const ProcedureDef* findProcedure(const QString& name);
std::span<const KindRow> kindTable();
const KindRow* findKind(int kind);

// The procedure that posts a document of `kind` in the profile; nullptr
// when nothing is posted for it (or the kind is not in the table).
const ProcedureDef* procedureFor(int kind, const QString& profil);
// Whether the run posts documents of `kind` negated.
bool stornoFor(int kind);

// The journal kind the procedure writes with the context as it stands.
QString journalKindOf(const ProcedureDef& def, const PostingContext& ctx);
// The journal kind under which documents of `kind` are posted, so that the
// list compares them with the journals the run writes: the kind's own
// journal kind `dokVidNalog`, or the one its procedure writes ("PRIEM",
// "PLT", "TREB", "RAZN", "FM").
QString listedJournalKind(int kind, const QString& profil, const QString& dokVidNalog);

// ---- the procedures of this window ------------------------------------------------
Result KniziFaktura(Frame& f);
Result KniziSmetkiXelu(Frame& f);
Result KniziPrenosProdavnica(Frame& f);
Result Knizi72(Frame& f);
Result KniziSmetki(Frame& f);
Result KniziFakturaPraxo(Frame& f);

}  // namespace dx::posting
