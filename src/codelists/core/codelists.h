#pragma once
// The accounting code lists: chart of accounts, journal kinds, currencies,
// cost kinds and balance kinds.  Each is a description of its entry window
// and its list window for the code-list frame.
#include "common/core/codelist/definition.h"

namespace dx::codelists {

// Chart of accounts: frmKplan / frmKplan1 on dKplan.
codelist::EntryDef kplanEntry();
codelist::ListDef kplanList();
AnswerTable kplanAnswers();
// What frmKplan hands back when it is left.
AnswerTable kplanHandBack();

// Journal kinds: frmVidNalog / frmVidNalog1 on dVidNal.
codelist::EntryDef vidNalogEntry();
codelist::ListDef vidNalogList();
AnswerTable vidNalogAnswers();

// Currencies: frmDeviza / frmDeviza1 on dDevizi.
codelist::EntryDef devizaEntry();
codelist::ListDef devizaList();
AnswerTable devizaAnswers();
// What frmDeviza hands back when it is left: to the journal, else to the
// material receipt.
AnswerTable devizaHandBackNalog();
AnswerTable devizaHandBackPriem();

// Cost kinds: frmVidTros / frmVidTros1 on dVidTros.
codelist::EntryDef vidTrosEntry();
codelist::ListDef vidTrosList();
AnswerTable vidTrosAnswers();

// Balance kinds: frmVidBilans / frmVidBilansi1 on dVidBilans.
codelist::EntryDef vidBilansEntry();
codelist::ListDef vidBilansList();
AnswerTable vidBilansAnswers();

}  // namespace dx::codelists
