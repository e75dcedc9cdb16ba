// Lines from an invoice the company issued: the invoicing area's reference dialog picks the
// invoice and the quantities; each referenced item becomes a new line at the invoice's unit
// price, its taxes computed anew for this document's customer, movement type and branch.
#include <memory>
#include <vector>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/dialogs/entry_messages.h"
#include "sales/order_entry/invoice_item_import.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace oe = order_entry;

void frmPedVenda::mnuImportar_NF_Click() {
  const auto& choose = invoice_item_import().choose;
  if (!choose) {
    entry_messages::warn("A importação de itens de uma nota fiscal não está disponível.");
    return;
  }
  const oe::CustomerFacts customer = oe::customer_facts(customer_key());
  const std::optional<std::vector<InvoiceImportLine>> chosen = choose();
  if (chosen) installation_referenced_lines(*chosen);
  Marn_Generic::BusyWork busy("Aguarde...");
  if (chosen) {
    // Every line is worked out before the first is added, and a failure takes back the lines
    // already added, so the grid gets all of the invoice's items or none.
    const int before = rptItens.Records().Count();
    const auto add_lines = [&] {
      std::vector<ItemLine> lines;
      const int w = cboAlmoxarifado.ListIndex();
      // An order's lines are due on the header's delivery date, or today when it has none.
      vb::DateTime delivery;
      if (lTipoDocumento == 2)
        delivery = dtpDeli_Date.Value() ? *dtpDeli_Date.Value() : Marn_Generic::GetServerDate();
      for (const InvoiceImportLine& in : *chosen) {
        if (in.quantity <= 0) continue;
        fiscal::Cls_NotaFiscal doc;
        doc.Moty_Pkey(movement_key());
        doc.Estado_Destino(customer.stat);
        doc.Pais_Destino(customer.coun);
        auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
        item->Prod_Pkey(in.product_key);
        item->ICMS_Aliquota(vb::Currency::from_double(in.icms));
        item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_units(100));
        item->IPI_Aliquota(vb::Currency::from_double(in.ipi));
        item->ISS_Aliquota(vb::Currency{});
        item->Quantidade(vb::Currency::from_double(in.quantity));
        item->Unitario(in.unit_price);
        item->Situacao_Tributaria_A("");
        item->Situacao_Tributaria_B("");
        doc.Add_Item(item);
        // Without a movement type the model has no rules: the line keeps the invoice's rates.
        if (!movement_key().empty())
          doc.CalculateBuffer(true, customer.final_consumer, customer_key(), {}, true, site_code());
        const auto& taxed = doc.Item(1);
        const vb::Currency st =
            taxed->ICMS_Valor_Subst_Tributaria() + vb::Currency::from_double(taxed->ICMS_vFCPST());
        ItemLine l;
        l.code = vb::Trim(in.code);
        l.description = vb::Trim(in.description);
        l.product_key = in.product_key;
        l.qty = in.quantity;
        l.list_price = vb::Val(
            Marn_Generic::SqlNumber(db::Value(oe::product_facts(in.product_key).sell_price), 2));
        l.unit_price = in.unit_price;
        l.total = in.quantity * in.unit_price;
        l.icms = taxed->ICMS_Aliquota().to_double();
        l.icms_base = taxed->ICMS_BaseCalculo_Aliquota().to_double();
        l.ipi = taxed->IPI_Aliquota().to_double();
        l.mva = taxed->IVA_Aliquota().to_double();
        l.st_base = taxed->ICMS_Valor_Base_Subst_Tributaria().to_double();
        l.st_value = st.to_double();
        l.total_taxes = l.total + (taxed->IPI_Valor() + st).to_double();
        l.delivery_date = delivery;
        l.customer_order = txtPedidoCliente.Text();
        l.item_pc = "0";
        l.price_list = 1;
        if (w >= 0) l.warehouse_key = cboAlmoxarifado.ItemKey(w);
        lines.push_back(std::move(l));
      }
      for (const ItemLine& l : lines) Add_Item_Row(l);
    };
    for (;;) {
      try {
        add_lines();
        break;
      } catch (const std::exception&) {
        while (rptItens.Records().Count() > before)
          rptItens.Records().RemoveAt(rptItens.Records().Count() - 1);
        rptItens.Populate();
        busy.end();
        if (Marn_Generic::HandleError(true, false, "frmPedVenda.mnuImportar_NF_Click()") !=
            Marn_Generic::kErrorRetry)
          break;
        busy.message("Aguarde...");
      }
    }
  }
  // Also after a cancel: totals and installments, the tax memo texts and the delivery terms.
  CalculaTotais(true);
  refresh_memo_texts();
}

}  // namespace sales
