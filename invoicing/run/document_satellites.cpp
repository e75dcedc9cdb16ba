// Beside the new document's header, inside the run's transaction: the delivery place (when the
// first order sends it in the NF-e), the extension record with its stamps and NF-e indicators,
// and the list of CNPJ/CPF the billing branch lets download the XML.
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "invoicing/run/row_insert.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

constexpr const char* kConsumerModel = "65";

void write_delivery_place(const RunState& s, db::Connection& conn) {
  if (!core::flag(s.first_order, "vivi_cust_deli_entrega_xml")) return;
  const std::string country = s.first_text("vivi_cust_deli_coun");
  const std::string state = vb::Trim(s.first_text("vivi_cust_deli_stat"));
  // The comparison is exact: the NF-e's delivery group takes a postal code only for Brazil.
  const bool abroad = vb::Trim(country) != "BRASIL" || state == "EX";
  const std::string zip = vb::Trim(s.first_text("vivi_cust_deli_zip"));
  RowInsert row("Fiscal_Document_Out_Delivery");
  row.expression("fdodl_pkey", "NEWID()")
      .set("fdodl_fiou_fkey", s.document_key)
      .set("fdodl_entrega_adrr", vb::Trim(s.first_text("vivi_cust_deli_adrr")))
      .set("fdodl_entrega_numb", vb::Trim(s.first_text("vivi_cust_deli_numb")))
      .set("fdodl_entrega_comp", vb::Trim(s.first_text("vivi_cust_deli_comp")))
      .set("fdodl_entrega_zip", abroad ? zip : Marn_Generic::OnlyDigits(db::Value(zip)))
      .set("fdodl_entrega_neib", vb::Trim(s.first_text("vivi_cust_deli_neib")))
      .set("fdodl_entrega_city", vb::Trim(s.first_text("vivi_cust_deli_city")))
      .set("fdodl_entrega_stat", state)
      .set("fdodl_entrega_pais", vb::Trim(country))
      .set("fdodl_entrega_cpf_cnpj",
           Marn_Generic::OnlyDigits(db::Value(vb::Trim(s.first_text("vivi_cust_deli_cpf_cnpj")))))
      .set("fdodl_entrega_identificacao", vb::Trim(s.first_text("vivi_cust_deli_ident")));
  row.execute(conn);
}

void write_extension(const RunState& s, db::Connection& conn) {
  RowInsert ex("Fiscal_Document_Out_Ex");
  ex.set("fiex_fiou_fkey", s.document_key)
      .expression("fiex_regi_date", "GETDATE()")
      .key("fiex_upda_cuse_fkey", Session().UserKey)
      .expression("fiex_upda_date", "GETDATE()")
      .set("fiex_cust_retira", core::flag(s.first_order, "vivi_cust_retira") ? 1 : 0);
  // The outgoing cancellation finds the release request of a document here, so the first
  // request handed to the run is kept with the document.
  if (!s.release_requests->empty()) ex.set("fiex_solbp_id", s.release_requests->front());
  if (s.series_model == kConsumerModel) {
    ex.set("fiex_nfe_indfinal", 1).set("fiex_nfe_indpres", 1);
  } else {
    const db::Value final_consumer = s.movement_type.Fields("moty_nfe_indfinal").Value();
    ex.set("fiex_nfe_indfinal",
           final_consumer.is_null() || final_consumer.is_empty() ? 0 : final_consumer.to_long());
  }
  ex.execute(conn);
}

// From the branch stored in the header, so the list follows the billing branch the run chose.
void write_xml_access_list(const RunState& s, db::Connection& conn) {
  conn.execute(
      "INSERT INTO Fiscal_Document_Out_Acesso_XML (fdoax_pkey, fdoax_fiou_fkey, fdoax_cnpj_cpf,"
      " fdoax_nome) SELECT NEWID(), fiou_pkey, saxml_cnpj_cpf, '' FROM Fiscal_Document_Out"
      " INNER JOIN Site_Aut_XML ON saxml_site = fiou_site WHERE fiou_pkey = $1"
      " ORDER BY saxml_pkey",
      {db::Value(s.document_key)});
}

}  // namespace

void write_document_satellites(RunState& s) {
  db::Connection& conn = Session().Connection();
  write_delivery_place(s, conn);
  write_extension(s, conn);
  write_xml_access_list(s, conn);
}

}  // namespace invoicing
