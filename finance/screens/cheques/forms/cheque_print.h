// The cheque printed on a pre-printed cheque form: the value between hashes, the value in
// words, the payee, the place and the day, at the form's fixed columns of 34 lines of 130
// columns, sent as plain text to the workstation's cheque printer ("CHEQUE_PORT").
#pragma once

#include <string>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

class Cls_Crystal;
class Cls_PrintNF;

namespace finance::cheques {

struct ChequeForm {
  vb::Currency value;
  std::string drawer;  // the name written on the cheque
  vb::DateTime credit_date;
  std::string city;  // the branch's
};
// Writes the cheque into the document's header lines.
void fill_cheque_form(Cls_PrintNF& doc, const ChequeForm& cheque);

enum class ChequePrint { Printed, NoCheque, NoPort, PortFailed };
// Prints the registered cheque on the port of "CHEQUE_PORT".
ChequePrint print_cheque_form(const std::string& chec_pkey);

// The cheque copy report of the cheque with the payable titles it paid, set on `report`
// (template, value in words, selection) for its caller to show.
void prepare_copy_report(Cls_Crystal& report, const std::string& chec_pkey);

// A text as a literal of the report's formula language: in single quotes, quotes doubled.
std::string formula_literal(const std::string& text);

}  // namespace finance::cheques
