#pragma once
// The organisation code lists: business units, profit centres, business
// objects (warehouses, shops, outlets), document kinds and persons.  Each is
// a description of its entry window and its list window for the code-list
// frame, with the answer tables of its picker.
#include "common/core/codelist/definition.h"

namespace dx::codelists {

// Business units: frmPatnik / frmPatnik1 on dPatnik.  Saving also needs
// dozCenovnik above 1, deleting above 3.
codelist::EntryDef patnikEntry();
codelist::ListDef patnikList();
AnswerTable patnikAnswers();

// Profit centres: frmProfCentar / frmProfCentar1 on dProfCentar.
codelist::EntryDef profCentarEntry();
codelist::ListDef profCentarList();
AnswerTable profCentarAnswers();

// Business objects: frmDelobj / frmDelobj1 on dDelObj.
codelist::EntryDef delobjEntry();
codelist::ListDef delobjList();
AnswerTable delobjAnswers();

// Document kinds: frmViddok / frmViddok1 on dDokum.
codelist::EntryDef viddokEntry();
codelist::ListDef viddokList();
AnswerTable viddokAnswers();
// What frmViddok hands back when it is left: the kind saved last into the
// document window that opened it, the focus into its number box.
AnswerTable viddokHandBack();

// Persons: frmProdavaci / frmProdavaci1 on dProdavaci.
codelist::EntryDef prodavaciEntry();
codelist::ListDef prodavaciList();
AnswerTable prodavaciAnswers();

// The ranges of the numeric keys, as the entry windows take them.
inline constexpr qint64 kPatnikKeyMax = 99998;
inline constexpr qint64 kDelobjKeyMax = 99999;
inline constexpr qint64 kViddokKeyMax = 999;
inline constexpr qint64 kProdavacKeyMax = 99998;

}  // namespace dx::codelists
