#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML_Vincular_PC.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"

namespace purchasing::xml_import {
namespace {

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbExclamation + ui::vbOKOnly, core::kAppTitle);
}

constexpr int kItemKey = 6;  // the hidden order item key of rptItens

}  // namespace

frm_Fiscal_Document_In_XML_Vincular_PC::frm_Fiscal_Document_In_XML_Vincular_PC()
    : ui::Form("frm_Fiscal_Document_In_XML_Vincular_PC") {
  SetCaption("Vincular Pedido de Compra");
  ui::ReportColumn& issued = rptPedido.Columns().Add(0, "Emissão", 90);
  issued.SetAlignment(ui::vbCenter);
  issued.SetHeaderAlignment(ui::vbCenter);
  rptPedido.Columns().Add(1, "Pedido", 90);
  rptPedido.Columns().Add(2, "Buyo_Pkey", 0).SetVisible(false);
  struct Look {
    const char* caption;
    int width, alignment;
  };
  const Look items[] = {{"S", 25, ui::vbCenter},
                        {"nItemPed", 50, ui::vbCenter},
                        {"Código", 100, ui::vbLeftJustify},
                        {"Descrição", 200, ui::vbLeftJustify},
                        {"UN", 50, ui::vbCenter},
                        {"Qtde Pendente", 75, ui::vbRightJustify},
                        {"Buoi_Pkey", 0, ui::vbLeftJustify}};
  for (int i = 0; i < 7; ++i) {
    ui::ReportColumn& c = rptItens.Columns().Add(i, items[i].caption, items[i].width);
    c.SetAlignment(items[i].alignment);
    c.SetHeaderAlignment(items[i].alignment);
    c.SetEditable(i == 0);
  }
  rptItens.Columns().Find(kItemKey)->SetVisible(false);
  rptItens.SetAllowEdit(true);
  rptPedido.SelectionChanged = [this] { rptPedido_SelectionChanged(); };
  rptItens.ItemCheck = [this](ui::ReportRow& row, ui::ReportRecordItem&) {
    rptItens_ItemCheck(row);
  };
  cmdImportar.Click = [this] { cmdImportar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement form(*this);
  form.row().field(rptPedido).field(rptItens).done().buttons({cmdImportar, cmdFechar});
}

void frm_Fiscal_Document_In_XML_Vincular_PC::Form_Load() { Voq_Proc::CenterForm(*this); }

void frm_Fiscal_Document_In_XML_Vincular_PC::VoqLoad() {
  Marn_Generic::BusyWork busy("Aguarde...");
  rptPedido.Records().DeleteAll();
  for (const auto& o : order_links::open_orders(Session().Connection(), dist_pkey_)) {
    ui::ReportRecord& r = rptPedido.Records().Add();
    r.AddItem(o.issued).SetCaption(o.issued.is_null() ? "" : vb::Format(o.issued, "dd/mm/yyyy"));
    r.AddItem(o.number);
    r.AddItem(o.key);
  }
  rptPedido.Populate();
}

void frm_Fiscal_Document_In_XML_Vincular_PC::rptPedido_SelectionChanged() {
  ui::ReportSelectedRows& selected = rptPedido.SelectedRows();
  if (selected.Count() == 0 || !selected.Row(0).Record()) return;
  const std::string order = selected.Row(0).Record()->Item(2).Value().text_or_empty();
  if (order.empty()) return;
  items_ = order_links::open_items(Session().Connection(), order);
  rptItens.Records().DeleteAll();
  for (const auto& i : items_) {
    ui::ReportRecord& r = rptItens.Records().Add();
    ui::ReportRecordItem& mark = r.AddItem(std::string());
    mark.SetHasCheckbox(true);
    mark.SetChecked(Modo_Operacao == 0);
    r.AddItem(i.sequence).SetEditable(false);
    r.AddItem(i.code).SetEditable(false);
    r.AddItem(i.description).SetEditable(false);
    r.AddItem(i.unit).SetEditable(false);
    r.AddItem(i.pending).SetCaption(vb::Format(vb::Variant(i.pending), "#,###,##0.00####"));
    r.AddItem(i.key).SetEditable(false);
  }
  rptItens.Populate();
}

void frm_Fiscal_Document_In_XML_Vincular_PC::rptItens_ItemCheck(ui::ReportRow& row) {
  const std::string clicked =
      row.Record() ? row.Record()->Item(kItemKey).Value().text_or_empty() : std::string();
  for (int i = 0; i < rptItens.Records().Count(); ++i) {
    ui::ReportRecord& r = rptItens.Records().Record(i);
    if (Modo_Operacao == 0)
      r.Item(0).SetChecked(true);
    else if (r.Item(kItemKey).Value().text_or_empty() != clicked)
      r.Item(0).SetChecked(false);
  }
  rptItens.Populate();
}

const order_links::OpenItem* frm_Fiscal_Document_In_XML_Vincular_PC::chosen_item() const {
  for (const auto& i : items_)
    if (i.key == buoi_pkey_) return &i;
  return nullptr;
}

void frm_Fiscal_Document_In_XML_Vincular_PC::cmdImportar_Click() {
  buoi_pkey_.clear();
  buyo_pkey_.clear();
  ui::ReportSelectedRows& selected = rptPedido.SelectedRows();
  if (selected.Count() > 0 && selected.Row(0).Record())
    buyo_pkey_ = selected.Row(0).Record()->Item(2).Value().text_or_empty();
  if (Modo_Operacao == 0) {
    if (buyo_pkey_.empty()) return warn("Selecione um pedido primeiro.");
  } else {
    for (int i = 0; i < rptItens.Records().Count() && buoi_pkey_.empty(); ++i) {
      ui::ReportRecord& r = rptItens.Records().Record(i);
      if (!r.Item(0).Checked()) continue;
      buoi_pkey_ = r.Item(kItemKey).Value().text_or_empty();
      item_sequence_ = r.Item(1).Value().text_or_empty();
    }
    if (buoi_pkey_.empty()) return warn("Marque o item que será vinculado primeiro.");
  }
  success_ = true;
  Hide();
}

void frm_Fiscal_Document_In_XML_Vincular_PC::cmdFechar_Click() {
  success_ = false;
  Hide();
}

}  // namespace purchasing::xml_import
