/*
 * Lays a cheque out as plain text for a pre-printed form and sends it to the configured port, and
 * prepares the report that serves as the cheque's copy. Printing reads the cheque, the port
 * setting and the branch's city in turn, stopping with its own result code when the cheque or the
 * port is lacking, before any document is started. Both outputs cut the value to two decimals
 * before putting it in words.
 */
#include "finance/screens/cheques/forms/cheque_print.h"

#include "core/data/recordset_fields.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "finance/engine/engine_support.h"
#include "invoicing/text_print/Cls_PrintNF.h"
#include "platform/db/connection.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::cheques {

namespace {

// With `new_line` the text starts a new line; without it the text joins the current line, as the
// month and year do after the day.
void field(Cls_PrintNF_Lines& lines, bool new_line, int column, const std::string& text) {
  lines.AddField(new_line, column, text, 0, 0, 0, false, true);
}

}  // namespace

void fill_cheque_form(Cls_PrintNF& doc, const ChequeForm& c) {
  Cls_PrintNF_Lines& h = doc.Header();
  // Cut once for both uses, so that the figures and the words state the same amount.
  const vb::Currency value = engine::cut(c.value, 2);
  field(h, true, 97, "#" + vb::Format(db::Value(value), "Standard") + "#");
  h.NewLine();
  field(h, true, 21,
        vb::UCase(Marn_Generic::NumberToWords(value.to_double(), 1, "Real", "Reais", "Centavo",
                                              "Centavos")));
  h.NewLine();
  h.NewLine();
  field(h, true, 8, vb::UCase(vb::Trim(c.drawer)));
  field(h, true, 65, vb::UCase(c.city) + ", " + std::to_string(c.credit_date.day()));
  // The printer's code page takes the month's accented letter ("MARÇO").
  field(h, false, 87, vb::UCase(vb::Format(db::Value(c.credit_date), "mmmm")));
  field(h, false, 112, std::to_string(c.credit_date.year()));
  // Value, words, name and date take seven lines with the blank ones between them; 27 more fill
  // the form's 34, so a wrong count here would shift whatever is printed next.
  for (int i = 0; i < 27; ++i) h.NewLine();
}

ChequePrint print_cheque_form(const std::string& chec_pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs =
      conn.open("SELECT chec_valo, chec_sacado, chec_cred_date FROM Checks WHERE chec_pkey = $1",
                {chec_pkey});
  if (rs.EOF_()) return ChequePrint::NoCheque;
  std::string port = vb::Trim(Marn_Generic::GetSetting("CHEQUE_PORT"));
  if (port.empty()) return ChequePrint::NoPort;
  db::Recordset site = conn.open("SELECT site_city FROM site WHERE site_pkey = $1",
                                 {Session().CompanyCode + Session().BranchCode});
  ChequeForm c;
  c.value = engine::money(rs.Fields("chec_valo").Value());
  c.drawer = core::trimmed(rs, "chec_sacado");
  if (!rs.Fields("chec_cred_date").Value().is_null())
    c.credit_date = rs.Fields("chec_cred_date").Value().to_date();
  // A branch without a record leaves the city blank and does not stop the printing.
  c.city = site.EOF_() ? std::string() : core::trimmed(site, "site_city");
  Cls_PrintNF doc;
  doc.NewDoc(130, 1, true, true, 1, false, 0);
  fill_cheque_form(doc, c);
  return doc.EndDoc(port) ? ChequePrint::Printed : ChequePrint::PortFailed;
}

// Doubling keeps a quote inside the text from ending the literal: O'Neil becomes 'O''Neil'.
std::string formula_literal(const std::string& text) {
  return "'" + vb::Replace(text, "'", "''") + "'";
}

void prepare_copy_report(Cls_Crystal& report, const std::string& chec_pkey) {
  db::Recordset rs =
      Session().Connection().open("SELECT chec_valo FROM Checks WHERE chec_pkey = $1", {chec_pkey});
  // A key that matches no cheque gives the words for zero, and the selection below then finds no
  // rows.
  const vb::Currency value =
      rs.EOF_() ? vb::Currency() : engine::cut(engine::money(rs.Fields(0).Value()), 2);
  report.Report_Filename("Finance_Copia_Cheque.rpt");
  report.AddFormula("f_extenso",
                    formula_literal(Marn_Generic::NumberToWords(value.to_double(), 1, "Real",
                                                                "Reais", "Centavo", "Centavos")));
  // Leaves out the cheque's account lines that have no payable title, since the copy lists only
  // the titles paid.
  report.SelectionFormula("{Checks.chec_pkey} = " + formula_literal(chec_pkey) +
                          " AND NOT IsNull({Checks_Account.chac_topa_fkey})");
}

}  // namespace finance::cheques
