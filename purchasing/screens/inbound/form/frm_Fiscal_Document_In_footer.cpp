// The footer's lists: the withholdings at source and their total, the freight document's
// references and the payable installments.
#include "core/data/marn_generic_sql.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "purchasing/inbound/form_store/inbound_form_store.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_CTE_Ref.h"

namespace purchasing::inbound {

// Handles the footer's withholdings and the freight document's references, and opens the
// installments. Total_Retido adds up the withholding boxes for show_withheld_total, and a search
// fills in each tax's revenue code. The reference grid is laid out by Formatar_Grade_CTe and
// filled through add_cte_row, both relying on the same order of six columns. Adding goes through a
// modal dialog whose keys are looked up again in the store, and removing asks for confirmation
// first.
double frm_Fiscal_Document_In::Total_Retido() const {
  double total = 0;
  for (const ui::TextBox& box : txtRetencao_Fonte)
    total += vb::Val(Marn_Generic::SqlNumber(vb::Variant(box.Text()), 2));
  return total;
}

void frm_Fiscal_Document_In::show_withheld_total() {
  panTotal_Retido.SetCaption(vb::Format(Total_Retido(), "Standard"));
}

void frm_Fiscal_Document_In::cmdRetencao_Fonte_Click(int tax) {
  // INSS is paid under the social-security codes; the others under the DARF and DJE codes.
  const bool inss = tax == 2;
  Cls_Search_Generic search;
  search.Table =
      inss ? "Codigos_de_Receita_Contribuicoes_Previdenciarias" : "Codigos_de_Receita_Darf_DJE";
  // The search runs over code and description joined as one text, while ReturnField hands back the
  // bare code.
  search.SearchField =
      inss ? "cdrcp_id || ' - ' || cdrcp_descricao" : "cdrcd_id || ' - ' || cdrcd_descricao";
  search.ReturnField = inss ? "cdrcp_id" : "cdrcd_id";
  search.ShowSearch(inss ? "Codigos de Receita (Contribuições Previdenciárias)"
                         : "Codigos de Receita (Darf e DJE)",
                    true);
  // A search closed without a choice leaves the key empty, and the code already in the box is
  // kept.
  if (!search.GenericPkey().empty()) txtRetencao_Fonte_Codigo[tax].SetText(search.GenericPkey());
}

// Starts from nothing: rows, footer rows and columns are all deleted, so references already listed
// are lost when it is called.
void frm_Fiscal_Document_In::Formatar_Grade_CTe() {
  rptCTE.Records().DeleteAll();
  rptCTE.FooterRecords().DeleteAll();
  rptCTE.Columns().DeleteAll();
  struct Def {
    const char* caption;
    int width;
    int align;
  };
  static constexpr Def kDefs[] = {{"Tipo", 100, ui::vbLeftJustify},
                                  {"Número", 90, ui::vbLeftJustify},
                                  {"Emitente", 280, ui::vbLeftJustify},
                                  {"Total", 100, ui::vbRightJustify}};
  for (int c = 0; c < 4; ++c) {
    ui::ReportColumn& column = rptCTE.Columns().Add(c, kDefs[c].caption, kDefs[c].width, true);
    column.SetAlignment(kDefs[c].align);
    column.SetHeaderAlignment(kDefs[c].align);
    column.SetEditable(false);
  }
  // Columns 4 and 5 hold the keys of the referenced document. They stay hidden, but must exist so
  // that the row's items 4 and 5 have a place.
  for (int c = 4; c < 6; ++c) rptCTE.Columns().Add(c, "", 0, false).SetVisible(false);
  rptCTE.Populate();
}

// Items are added by position and must keep the column order, with the two keys last. The grid is
// not redrawn here; the caller runs Populate once its rows are in.
void frm_Fiscal_Document_In::add_cte_row(const InboundCteReference& ref) {
  ui::ReportRecord& record = rptCTE.Records().Add();
  record.AddItem(ref.tipo);
  record.AddItem(ref.numero);
  record.AddItem(ref.emitente);
  record.AddItem(ref.total).SetCaption(vb::Format(ref.total, "Currency"));
  record.AddItem(ref.fiin_pkey);
  record.AddItem(ref.fiou_pkey);
}

void frm_Fiscal_Document_In::cmdCTE_Adicionar_Click() {
  frm_Fiscal_Document_In_CTE_Ref dialog;
  dialog.Load();
  dialog.ShowModal();
  if (dialog.Success()) {
    // The dialog yields only keys; the displayed data is read from the store, and no row is added
    // when the document isn't found.
    if (const auto doc = form_store::referenced_document(dialog.Fiin_Pkey(), dialog.Fiou_Pkey())) {
      add_cte_row(
          {doc->tipo, doc->numero, doc->emitente, doc->total, doc->fiin_pkey, doc->fiou_pkey});
      rptCTE.Populate();
    }
  }
  if (dialog.loaded()) dialog.Unload();
}

void frm_Fiscal_Document_In::cmdCTE_Remover_Click() {
  if (rptCTE.SelectedRows().Count() == 0) return;
  ui::ReportRecord* record = rptCTE.SelectedRows().Row(0).Record();
  // Item 1 is the document number. A row without one is not treated as a reference and can't be
  // removed.
  if (!record || record->Item(1).Value().text_or_empty().empty()) return;
  if (message("Confirma remoção?", ui::vbYesNo + ui::vbQuestion) != ui::vbYes) return;
  rptCTE.Records().RemoveAt(record->Index());
  rptCTE.Populate();
}

void frm_Fiscal_Document_In::cmdDuplicatas_Click() { Definir_Duplicatas(); }

}  // namespace purchasing::inbound
