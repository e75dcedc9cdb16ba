// The product card's checks before saving: the card's values go to the check store, every
// finding becomes a pending item, and the pending-authorisations dialog decides. A failing read
// is reported and the save does not go on.
#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/store/product_check_store.h"
#include "security/rights/Cls_Security.h"
#include "security/screens/rights/refusal_focus.h"

namespace products {
namespace {

bool chosen(const ui::ComboBox& combo) { return combo.ListIndex() >= 0; }
bool filled(const ui::LookupField& field) { return !vb::Trim(field.Description()).empty(); }

// A quotation row (not a group row) whose preferred column ("P") reads "S".
bool has_preferred_quotation(ui::ReportControl& grid) {
  int item = -1;
  for (int i = 0; i < grid.Columns().Count(); ++i)
    if (vb::Trim(grid.Columns().Column(i).Caption()) == "P")
      item = grid.Columns().Column(i).ItemIndex();
  if (item < 0) return false;
  ui::ReportRecords& records = grid.Records();
  for (int r = 0; r < records.Count(); ++r) {
    ui::ReportRecord& record = records.Record(r);
    if (item >= record.ItemCount()) continue;
    const ui::ReportRecordItem& cell = record.Item(item);
    if (vb::Trim(cell.Value().text_or_empty()) == "S" || vb::Trim(cell.Caption()) == "S")
      return true;
  }
  return false;
}

ProductCheckValues card_values(frmProduct_New& f) {
  ProductCheckValues v;
  v.current_key = f.sCurrentKey;
  v.code = f.txtCodigo.Text();
  v.description = f.txtDescricao.Text();
  v.trade_name = f.txtFantasia.Text();
  v.location = f.txtLocalizacao.Text();
  v.status_chosen = chosen(f.cboSituacao);
  if (v.status_chosen) {
    const std::string& entry = f.cboSituacao.List(f.cboSituacao.ListIndex());
    // The code is the entry's key ("2", "4"); an entry without one ends in its code.
    v.status_code = ui::selected_key(f.cboSituacao);
    if (v.status_code.empty()) v.status_code = vb::Right(entry, 1);
    v.status_label = vb::Trim(vb::Left(entry, 50));
  }
  v.nature_product = f.optNatureza_Produto.Value();
  v.nature_service = f.optNatureza_Servico.Value();
  v.sped_type_chosen = chosen(f.cboSPED_Tipo);
  v.family_filled = filled(f.perFamily);
  v.maker_filled = filled(f.perFabricante);
  v.maker_code = f.perFabricante.Code();
  v.ncm_filled = !Marn_Generic::OnlyDigits(db::Value(f.mskNCM.ClipText())).empty();
  v.unit_chosen = chosen(f.cboUnidade);
  v.icms_origin_chosen = chosen(f.cboSituacao_Trib_A);
  v.icms_cst_chosen = chosen(f.cboSituacao_Trib_B);
  v.pis_cst_chosen = chosen(f.cboCST_PIS);
  v.cofins_cst_chosen = chosen(f.cboCST_COFINS);
  v.csosn_chosen = chosen(f.cboCSON);
  v.company = Session().CompanyCode;
  v.cest = f.txtCEST.Text();
  v.ipi_cst_chosen = chosen(f.cboCST_IPI);
  v.ipi_framing_chosen = chosen(f.cboCENQU_IPI);
  v.ipi_rate = f.txtAliquota_IPI.Text();
  v.iss_rate = f.txtAliquota_ISS.Text();
  v.service_list_filled = filled(f.perLista_Servico);
  v.markup_1 = f.txtMark_Up_1.Text();
  v.database_upper = Session().DatabaseUpper();
  if (v.database_upper == "RUVO") v.preferred_quotation = has_preferred_quotation(f.rptCotacoes);
  return v;
}

}  // namespace

bool frmProduct_New::Validate_Product() {
  Cls_Security security;
  std::vector<Pendencia> items;
  {
    ui::BusyPointer busy;
    ui::DoEvents();
    try {
      items = product_check_items(Session().Connection(), card_values(*this));
      for (const Pendencia& item : items)
        security.AddPendencia(item.Descricao, item.Especie, item.Funcao_Liberacao);
    } catch (const std::exception&) {
      // A failed read: the save does not go on.
      Marn_Generic::HandleError(true, false, "frmProduct_New.Validate_Product()");
      return false;
    }
  }
  if (security.CountPendencias() == 0) return true;
  std::string event_key;
  if (security.VerifyPendencias(kProductCheckTitle, vb::Trim(txtCodigo.Text()), {}, event_key,
                                false))
    return true;
  // The user goes straight to the field the first refusal is about, on its page.
  (void)security::focus_first_refusal(*this, items);
  return false;
}

}  // namespace products
