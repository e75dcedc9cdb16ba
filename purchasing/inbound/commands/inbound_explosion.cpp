// "Explodir Estrutura": a kit item of the inbound document is replaced (or joined) by the
// components of its technical sheet, each built from its product register, and the document
// is recomputed once afterwards. The new items take the kit item's movement type and CFOP,
// their prices and taxes from the register; the user chooses whether the kit item stays.
#include <set>
#include <string>
#include <vector>

#include "core/forms/Cls_Boom_List.h"
#include "core/forms/mod_general_trevandolio_forms_data.h"
#include "core/session/session_context.h"
#include "platform/vb/constants.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/commands/inbound_commands.h"
#include "purchasing/inbound/inbound_apportionment.h"
#include "purchasing/inbound/inbound_document.h"
#include "purchasing/inbound/inbound_totals.h"
#include "purchasing/inbound/store/inbound_store.h"

namespace purchasing::inbound {

namespace {

InboundItemValues component_item(const Cls_Boom_List& line, const store::ComponentProduct& p,
                                 const InboundItemValues& kit) {
  InboundItemValues i;
  i.produto = line.Prod_Pkey;
  i.codigo = p.bar_code;
  i.descricao = p.description;
  i.qtde = line.Qtde;
  i.unitario = p.sell_price;
  i.total = vb::Currency::from_double(i.qtde * i.unitario);
  i.cfop = kit.cfop;
  i.moviment_type = kit.moviment_type;
  i.peso_liquido_unitario = p.weight;
  i.cst_a = p.cst_a;
  i.cst_b = p.cst_b;
  i.ncm = p.ncm;
  i.icms_rate = p.icms;
  i.icms_reduction = 100 - p.icms_base;
  i.ipi_rate = p.ipi;
  i.valor_ipi = vb::Currency::from_double(i.ipi_rate / 100.0 * i.qtde * i.unitario);
  i.cst_ipi = p.cst_ipi;
  i.cst_pis = p.cst_pis;
  i.cst_cofins = p.cst_cofins;
  i.custo_atual = vb::Currency::from_double(p.buy_price);
  i.atualiza_custo = true;
  return i;
}

}  // namespace

void Explodir_Estrutura(InboundDocument& doc, int item_index, InboundCommandHost& host) {
  std::vector<InboundItemValues>& items = doc.values.items;
  if (item_index < 0 || item_index >= static_cast<int>(items.size())) return;
  const InboundItemValues kit = items[static_cast<std::size_t>(item_index)];
  if (vb::Trim(kit.produto).empty()) return;
  db::Connection& conn = Session().Connection();
  if (store::product_sheet(conn, kit.produto).empty()) {
    host.message("O item selecionado não possui ficha técnica.", vb::vbOKOnly + vb::vbExclamation);
    return;
  }
  const int keep =
      host.message("Manter o Produto Explodido na nota?", vb::vbYesNoCancel + vb::vbQuestion);
  if (keep == vb::vbCancel) return;

  std::vector<Cls_Boom_List> lines;
  mod_General_Trevandolio::ExplodeProductKit(lines, kit.produto, "", kit.qtde, 1, "", false);
  if (lines.empty()) {
    host.message(
        "Falha na Explosão!\r\n\r\nNão foi possível determinar os itens que compõem "
        "este produto. Verifique a ficha técnica do mesmo e tente novamente.",
        vb::vbOKOnly + vb::vbExclamation);
    return;
  }
  if (keep == vb::vbNo) items.erase(items.begin() + item_index);

  std::vector<std::string> keys;
  for (const Cls_Boom_List& l : lines) keys.push_back(l.Prod_Pkey);
  const auto products = store::component_products(conn, keys);
  for (const Cls_Boom_List& line : lines) {
    const auto p = products.find(line.Prod_Pkey);
    if (p == products.end()) continue;
    Cls_Boom_List summed = line;
    // A component already on the document: one item with both quantities, at the end.
    for (auto it = items.begin(); it != items.end(); ++it)
      if (vb::LCase(vb::Trim(it->produto)) == vb::LCase(vb::Trim(line.Prod_Pkey)) &&
          vb::Trim(it->item_key).empty()) {
        summed.Qtde += it->qtde;
        items.erase(it);
        break;
      }
    items.push_back(component_item(summed, p->second, kit));
  }
  Atualiza_Rateio(doc.values);
  for (const std::string& problem : Calcula_Total(doc.values))
    host.message(problem, vb::vbOKOnly + vb::vbExclamation);
  host.document_changed();
  host.message("Explosão de Estrutura!\r\n\r\nEstrutura explodida com sucesso!",
               vb::vbOKOnly + vb::vbInformation);
}

}  // namespace purchasing::inbound
