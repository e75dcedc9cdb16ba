// Loading a stored type into the controls and building the columns its save writes.
#include <fmt/format.h>

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "registers/screens/movement_type/frmTipoMovimento.h"
#include "registers/screens/movement_type/frmTipoMovimento_controls.h"

namespace registers {

using namespace tipo_movimento;

// --- Loading --------------------------------------------------------------------------------

void frmTipoMovimento::Desabilitar_Opcoes() {
  // The filter on control kind matters: only check boxes and option buttons are locked here, so
  // text fields and lists keep whatever enabled state they had.
  for (ui::Control* c : Controls())
    if (c->kind() == ui::ControlKind::CheckBox || c->kind() == ui::ControlKind::OptionButton)
      c->SetEnabled(false);
}

// Returns false when the store finds no type under sCurrentKey. In that case fill_from is skipped,
// so the controls keep their earlier contents while the switches stay disabled and focus is still
// placed.
bool frmTipoMovimento::VoqLoad() {
  // The flag stays raised from before the switches are locked until the last control is filled, so
  // whatever reads it sees the load as one step. An early return added in between would have to
  // lower it first.
  bRefreshing = true;
  Desabilitar_Opcoes();
  std::optional<LoadedMovimentType> type = store_.load(sCurrentKey);
  if (type) fill_from(*type);
  bRefreshing = false;
  // Focus is moved only after bRefreshing is down, so anything the focus change triggers runs as
  // normal use of the form and not as part of the load.
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  return type.has_value();
}

// Copies the stored row into the controls. The order counts: the entry/exit option must be set
// before the first CST list, and each tax switch before its own list, because the cst lambda reads
// both from the controls and not from the row.
void frmTipoMovimento::fill_from(const LoadedMovimentType& type) {
  const db::Recordset& rs = type.row;
  auto text = [&](const char* column) { return core::text_of(rs, column); };
  auto trim = [&](const char* column) { return core::trimmed(rs, column); };
  // Anything core::flag accepts as set becomes 1, the value ticked() tests for; otherwise the box
  // gets 0.
  auto sw = [&](ui::CheckBox& box, const char* column) {
    box.SetValue(core::flag(rs, column) ? 1 : 0);
  };
  // The CST rule: the item-register entry leads the list while the tax is on; an exit type
  // (or one without a stored CST) then shows it, locked.
  auto cst = [&](ui::CheckBox& box, ui::ComboBox& list, const char* column, bool ipi) {
    // Four cases result. Tax on, entry type, stored code: that code is selected. Tax on otherwise:
    // the item-register entry, locked. Tax off with a code: that code. Tax off without one: no
    // selection, except for IPI, which falls back to its first entry.
    const std::string stored = trim(column);
    if (ticked(box)) {
      insert_from_item(list);
      // Both conditions are needed: an exit type shows the item-register entry even when its row
      // holds a code, and an entry type does so when the column is empty.
      if (optEntrada.Value() && !stored.empty()) {
        select_code(list, stored, 2);
      } else {
        // Index 0 is certain to be the item-register entry, because insert_from_item has just
        // found it there or put it there.
        list.SetListIndex(0);
        list.SetEnabled(false);
      }
    } else {
      // The entry has to go before anything is selected: removing it shifts the other entries up
      // by one, so an index chosen earlier would point at the wrong code.
      remove_from_item(list);
      if (!stored.empty())
        select_code(list, stored, 2);
      else if (ipi && list.ListCount() > 0)
        list.SetListIndex(0);
      else
        list.SetListIndex(-1);
    }
  };

  txtCode.SetText(text("moty_code"));
  txtDesc.SetText(text("moty_desc"));
  // Only "E" and "S" are recognised. With another value neither option is touched, so the buttons
  // keep the state they had before the load.
  const std::string kind = text("moty_tipo");
  if (kind == "E") optEntrada.SetValue(true);
  if (kind == "S") optSaida.SetValue(true);
  txtCFOP_Code.SetText(trim("moty_cfop_code"));
  panCFOP_Oust.SetCaption(trim("moty_cfop_oust"));
  panCFOP_Ouco.SetCaption(trim("moty_cfop_ouco"));
  txtCFOP_Secundario.SetText(trim("moty_cfop2_code"));
  sw(chkCFOP_Servico, "moty_cfop2_only_service");
  // The cut at 60 characters matches the one columns() applies when it writes moty_cfop_desc.
  txtCFOP_Desc.SetText(vb::Left(trim("moty_cfop_desc"), 60));
  // The code is placed in the control first and the look-up raised afterwards, so that the look-up
  // works on the new code. With no code there is nothing to look up, and the description is
  // blanked so that the previous type's text does not remain.
  const std::string boom = trim("moty_cfop_boom");
  perCFOP.SetCode(boom);
  if (!boom.empty())
    perCFOP.RaiseLookup(ui::kLookupCode);
  else
    perCFOP.SetDescription("");
  sw(chkGeraNota, "moty_gera_nota");
  sw(chkInativo, "moty_stat");
  // Must come before the cst call and the CSOSN branch below, since both test this box.
  sw(chkCalcICMS, "moty_calc_icms");
  cst(chkCalcICMS, cboCST_ICMS, "moty_sitr_fkey", false);
  // With ICMS on, moty_cson_fkey is not read at all: the list is locked on its item-register
  // entry, and columns() writes null for that column in the same state.
  if (ticked(chkCalcICMS)) {
    insert_from_item(cboCSOSN);
    cboCSOSN.SetListIndex(0);
    cboCSOSN.SetEnabled(false);
  } else {
    remove_from_item(cboCSOSN);
    // CSOSN codes are matched on three characters, where the CST lists use two. A stored "102"
    // selects the entry starting with "102", or gets an entry of its own if the list lacks it.
    const std::string stored = trim("moty_cson_fkey");
    if (stored.empty())
      cboCSOSN.SetListIndex(-1);
    else
      select_code(cboCSOSN, stored, 3);
  }
  sw(chkCalcIPI, "moty_calc_ipi");
  // The last argument turns on the IPI fallback: with the tax off and no stored code, the first
  // entry is shown instead of a blank. columns() writes null for index 0 in that state, so the
  // fallback is not saved as a code.
  cst(chkCalcIPI, cboCST_IPI, "moty_csti_fkey", true);
  // Index 0 stands for no framing code. columns() turns that index back into null, so an empty
  // column survives a load and save unchanged.
  const std::string framing = trim("moty_spcei_id");
  if (framing.empty())
    cboCod_Enqu_IPI.SetListIndex(0);
  else
    select_code(cboCod_Enqu_IPI, framing, 3);
  sw(chkCalcISS, "moty_calc_iss");
  sw(chkIssTotal, "moty_iss_total");
  sw(chkGeraDuplicata, "moty_gera_dupl");
  sw(chkVenda, "moty_venda");
  sw(chkDevolucaoVenda, "moty_devo");
  sw(chkCompra, "moty_compra");
  sw(chkRequisicaoCompra, "moty_requisicao_compra");
  sw(chkDevolucaoCompra, "moty_devo_compra");
  sw(chkFreteBaseICMS, "moty_frete_icms");
  sw(chkFreteBaseIPI, "moty_frete_ipi");
  sw(chkIPIBaseICMS, "moty_ipi_base_icms");
  sw(chkSubst_Tributaria, "moty_calc_subst_trib");
  sw(chkMovEstoque, "moty_movi_esto");
  sw(chkVale, "moty_vale");
  sw(chkDescontarICMS, "moty_desconto_icms");
  sw(chkDesconto_ZFM_ICMS, "moty_desconto_zfm_icms");
  // The one box stands for two columns. It is loaded from the PIS column alone, while columns()
  // writes its state to both the PIS and the COFINS column.
  sw(chkDesconto_ZFM_PIS_COFINS, "moty_desconto_zfm_pis");
  sw(chkConferencia, "moty_conferir_pedido");
  sw(chkShow_Upd_Custo, "moty_show_updte_custo");
  sw(chkForcar_Custo_Medio_Entrada, "moty_forcar_custo_medio");
  sw(chkForcar_Custo_Zero, "moty_forcar_custo_zero");
  sw(chkEstoque_Negativo, "moty_stock_negative");
  sw(chkConsumidorFinal, "moty_force_icms_local");
  // The column holds the list position itself. Null counts as 0, and a number outside the list is
  // ignored, which leaves the current selection in place.
  const long final_consumer = rs.Fields("moty_nfe_indFinal").Value().is_null()
                                  ? 0
                                  : rs.Fields("moty_nfe_indFinal").Value().to_long();
  if (final_consumer >= 0 && final_consumer < cboOperacao.ListCount())
    cboOperacao.SetListIndex(static_cast<int>(final_consumer));
  sw(chkOrdemProducao, "moty_ordem_producao");
  sw(chkForcar_Requisicao, "moty_requisicao_compra_force_vivi");
  sw(chkForcar_Negativo, "moty_stock_negative_force_vivi");
  sw(chkVivi_Saldo_Fisico, "moty_bloquear_lib_vivi_sem_saldo_fisico");
  sw(chkMoty_OP, "moty_producao");
  sw(chkMoty_Inventario, "moty_inventario");
  sw(chkEntradaNotas, "moty_entrada_notas");
  sw(chkPedidoCompra, "moty_pedido_compra");
  sw(chkMoty_Exigir_Lote, "moty_exigir_lote");
  sw(chkMoty_Exigir_Pedido, "moty_exigir_pedido_compra");
  sw(chkAuto_Update_Custo, "moty_auto_upd_custo_cad_prod");
  sw(chkBalcao, "moty_balcao");
  sw(chkOrcPV, "moty_orc_pv");
  // The default marks are not columns of the row. The loaded type carries the key of the default
  // budget type and of the default order type, and a box is ticked when that key equals the one
  // being edited.
  chkOrcPV_Padrao.SetValue(type.budget_default == sCurrentKey ? 1 : 0);
  sw(chkPV, "moty_pv");
  chkPV_Padrao.SetValue(type.order_default == sCurrentKey ? 1 : 0);
  sw(chkInclusao_Manual, "moty_inclusao_manual");
  sw(chkLei_Transparencia, "moty_lei_transparencia");
  sw(chkQuarentena_Ignorar, "moty_quarentena_desligada");
  // The three columns are shown as one choice, so the order of the tests decides when more than
  // one is set: memo 1 wins over memo 2, and memo 2 over the internal memo. With none set, the off
  // option is chosen.
  if (core::flag(rs, "moty_vivi_to_memo1"))
    optVivi_Memo_1.SetValue(true);
  else if (core::flag(rs, "moty_vivi_to_memo2"))
    optVivi_Memo_2.SetValue(true);
  else if (core::flag(rs, "moty_vivi_to_memo_interno"))
    optVivi_Memo_Interno.SetValue(true);
  else
    optVivi_Memo_Off.SetValue(true);
  // The array order ties each list to its column number: taxes[0] reads moty_fonte_1_taxd_fkey and
  // taxes[3] reads moty_fonte_4_taxd_fkey. columns() uses the same order, so the two arrays must
  // change together.
  ui::ComboBox* taxes[] = {&cboTax1, &cboTax2, &cboTax3, &cboTax4};
  for (int i = 0; i < 4; ++i) {
    const std::string key = text(fmt::format("moty_fonte_{}_taxd_fkey", i + 1).c_str());
    if (key.empty()) {
      if (taxes[i]->ListCount() > 0) taxes[i]->SetListIndex(0);
    } else {
      // A key that the list does not hold leaves the selection alone; unlike select_code, no entry
      // is added for it.
      const int at = ui::find_key(*taxes[i], key);
      if (at >= 0) taxes[i]->SetListIndex(at);
    }
  }
  // The first entry, or no selection in an empty list, is set beforehand. A type without a
  // history, or with an id the list lacks, therefore ends on this default and not on the previous
  // type's choice.
  cboHistorico.SetListIndex(cboHistorico.ListCount() > 0 ? 0 : -1);
  const std::string history = trim("moty_hifs_id");
  if (!history.empty()) {
    const int at = ui::find_key(cboHistorico, history);
    if (at >= 0) cboHistorico.SetListIndex(at);
  }
  if (core::flag(rs, "moty_hifs_fkey_only_consumidor_final"))
    optHifs_Consumidor_Final.SetValue(true);
  else
    optHifs_Sempre.SetValue(true);
  txtISSQN_Fonte_Memo.SetText(trim("moty_issqn_retido_fonte_memo"));
  // Only "2" selects the second memo. An empty column or another value falls to the first, so
  // exactly one of the two options is set to true.
  const bool memo2 = trim("moty_issqn_retido_fonte_memo_pos") == "2";
  optISSQN_Fonte_Memo_2.SetValue(memo2);
  optISSQN_Fonte_Memo_1.SetValue(!memo2);
  sw(chkCalcPIS, "moty_calc_pis");
  cst(chkCalcPIS, cboCST_Pis, "moty_cstp_fkey", false);
  sw(chkCalcCOFINS, "moty_calc_cofins");
  cst(chkCalcCOFINS, cboCST_Cofins, "moty_cstc_fkey", false);
  // The tax name completes the four column names: "pis" gives moty_fonte_pis_servico,
  // moty_fonte_pis_aliq, moty_fonte_pis_limite and moty_fonte_pis_hifs_id. Null rates and limits
  // are shown as 0.
  auto withheld = [&](const char* tax, ui::CheckBox& box, ui::NumericEdit& rate,
                      ui::NumericEdit& limit, ui::ComboBox& list) {
    sw(box, fmt::format("moty_fonte_{}_servico", tax).c_str());
    const db::Value r = rs.Fields(fmt::format("moty_fonte_{}_aliq", tax)).Value();
    const db::Value l = rs.Fields(fmt::format("moty_fonte_{}_limite", tax)).Value();
    rate.SetValue(r.is_null() ? 0.0 : r.to_double());
    limit.SetValue(l.is_null() ? 0.0 : l.to_double());
    // Cleared first because the id below is applied only when there is one; otherwise the list
    // would keep the previous type's history.
    list.SetListIndex(-1);
    const std::string id = trim(fmt::format("moty_fonte_{}_hifs_id", tax).c_str());
    if (!id.empty()) list.SetListIndex(ui::find_key(list, id));
  };
  withheld("pis", chkFonte_PIS_Servico, txtFonte_Aliq_PIS, txtFonte_Limite_PIS, cboHifs_Fonte_PIS);
  withheld("cofins", chkFonte_COFINS_Servico, txtFonte_Aliq_COFINS, txtFonte_Limite_COFINS,
           cboHifs_Fonte_Cofins);
  withheld("csll", chkFonte_CSLL_Servico, txtFonte_Aliq_CSLL, txtFonte_Limite_CSLL,
           cboHifs_Fonte_CSLL);
  sw(chkECF, "moty_ecf_nf");
  // Handled like moty_nfe_indFinal: a list position, with null read as 0 and values outside the
  // list ignored.
  const long boom_stock = rs.Fields("moty_movi_esto_boom").Value().is_null()
                              ? 0
                              : rs.Fields("moty_movi_esto_boom").Value().to_long();
  if (boom_stock >= 0 && boom_stock < cboMovimenta_Estoque.ListCount())
    cboMovimenta_Estoque.SetListIndex(static_cast<int>(boom_stock));
  sw(chkMoty_Almx, "moty_transf_almx");
  sw(chkMoty_Remessa_Retorno, "moty_controle_remessas");
  sw(chkQuarentena_Entrada, "moty_quarentena_entrada");
  sw(chkQuarentena_Saida, "moty_quarentena_saida");
  txtMemo.SetText(trim("moty_memo_uso"));
  panOwne_Date.SetCaption(dated(rs.Fields("moty_owne_date").Value()));
  panOwner_Cuse_Fkey.SetCaption(text("owner_name"));
  panUpda_Date.SetCaption(dated(rs.Fields("moty_upda_date").Value()));
  panUpda_Cuse_Fkey.SetCaption(text("updater_name"));
  txtFormula_Custo.SetText(trim("moty_mov_custo_formula"));
  // Set before the search as the fallback, so a type with no motive, or with one the list lacks,
  // ends on "9 - Outros.".
  cbo_motDesICMS.SetListIndex(kOutros);
  const std::string motive = trim("moty_motDesICMS");
  if (!motive.empty()) {
    for (int i = 0; i < cbo_motDesICMS.ListCount(); ++i) {
      // Two characters are taken and then trimmed so that one-digit and two-digit codes both
      // compare properly: "9 - Outros." gives "9 ", which becomes "9".
      if (vb::Trim(vb::Left(cbo_motDesICMS.List(i), 2)) == motive) {
        cbo_motDesICMS.SetListIndex(i);
        break;
      }
    }
  }
  sw(chkMoty_Solbp_Memo, "moty_solbp_memo");
  sw(chkMoty_Solbp_Memo_Interno, "moty_solbp_memo_interno");
  sw(chkCalcIBS, "moty_calc_ibs");
  sw(chkCalcCBS, "moty_calc_cbs");
  // An empty column selects index 0, which columns() saves as null. A key missing from the list
  // leaves the selection as it was.
  const std::string ibs_cst = trim("moty_IBSCBS_cst");
  if (ibs_cst.empty())
    cboIBSCBS_CST.SetListIndex(0);
  else if (const int at = ui::find_key(cboIBSCBS_CST, ibs_cst); at >= 0)
    cboIBSCBS_CST.SetListIndex(at);
  const std::string ibs_class = trim("moty_IBSCBS_cClassTrib");
  // Unlike the CST list above, this one is checked for entries before index 0 is selected.
  if (ibs_class.empty()) {
    if (cboIBSCBS_cClassTrib.ListCount() > 0) cboIBSCBS_cClassTrib.SetListIndex(0);
  } else if (const int at = ui::find_key(cboIBSCBS_cClassTrib, ibs_class); at >= 0) {
    cboIBSCBS_cClassTrib.SetListIndex(at);
  }
  Carregar_Excecoes(type.exceptions);
}

// --- Saving ---------------------------------------------------------------------------------

std::vector<std::pair<std::string, db::Value>> frmTipoMovimento::columns() const {
  // Holds name and value pairs for the type's own row. The code, the key, the exceptions and the
  // default marks are not among them; VoqSave passes those separately.
  std::vector<std::pair<std::string, db::Value>> c;
  // Switches are written as the numbers 1 and 0, not as booleans.
  auto flag = [&](const char* column, const ui::CheckBox& box) {
    c.emplace_back(column, db::Value(ticked(box) ? 1 : 0));
  };
  // Works on the shown text, so it also reads the entries select_code adds for unknown codes: "77
  // - (não cadastrado)" with width 2 gives "77" back.
  auto first = [](const ui::ComboBox& list, int width) { return vb::Left(list.Text(), width); };

  c.emplace_back("moty_desc", db::Value(vb::Trim(txtDesc.Text())));
  // If neither option is on, moty_tipo is left out of the list altogether instead of being written
  // as null.
  if (optEntrada.Value())
    c.emplace_back("moty_tipo", db::Value("E"));
  else if (optSaida.Value())
    c.emplace_back("moty_tipo", db::Value("S"));
  // The main CFOP code governs four columns: when it is blank, its description and both companion
  // codes are written as null too, whatever their controls show. The secondary code is judged on
  // its own text.
  const bool has_cfop = !vb::Trim(txtCFOP_Code.Text()).empty();
  c.emplace_back("moty_cfop_code", has_cfop ? db::Value(txtCFOP_Code.Text()) : db::Value::null());
  c.emplace_back("moty_cfop_desc",
                 has_cfop ? db::Value(vb::Left(txtCFOP_Desc.Text(), 60)) : db::Value::null());
  c.emplace_back("moty_cfop_oust",
                 has_cfop ? db::Value(panCFOP_Oust.Caption()) : db::Value::null());
  c.emplace_back("moty_cfop_ouco",
                 has_cfop ? db::Value(panCFOP_Ouco.Caption()) : db::Value::null());
  c.emplace_back("moty_cfop2_code", vb::Trim(txtCFOP_Secundario.Text()).empty()
                                        ? db::Value::null()
                                        : db::Value(txtCFOP_Secundario.Text()));
  flag("moty_cfop2_only_service", chkCFOP_Servico);
  flag("moty_gera_nota", chkGeraNota);
  flag("moty_stat", chkInativo);
  // With the tax on, a text starting with "<<" or an empty one is saved as null. On the next load,
  // the switch being on and the code null bring the item-register entry back.
  if (ticked(chkCalcICMS)) {
    c.emplace_back("moty_calc_icms", db::Value(1));
    const std::string code = first(cboCST_ICMS, 2);
    c.emplace_back("moty_sitr_fkey", code == "<<" ? db::Value::null() : text_or_null(code));
    c.emplace_back("moty_cson_fkey", db::Value::null());
  } else {
    c.emplace_back("moty_calc_icms", db::Value(0));
    // With the tax off both codes may be stored: "41 - ..." is written as "41" in the CST column,
    // and "102 - ..." as "102" in the CSOSN column. A blank list gives null.
    c.emplace_back("moty_sitr_fkey", vb::Trim(cboCST_ICMS.Text()).empty()
                                         ? db::Value::null()
                                         : db::Value(first(cboCST_ICMS, 2)));
    c.emplace_back("moty_cson_fkey", vb::Trim(cboCSOSN.Text()).empty()
                                         ? db::Value::null()
                                         : db::Value(first(cboCSOSN, 3)));
  }
  if (ticked(chkCalcIPI)) {
    c.emplace_back("moty_calc_ipi", db::Value(1));
    const std::string code = first(cboCST_IPI, 2);
    c.emplace_back("moty_csti_fkey", code == "<<" ? db::Value::null() : text_or_null(code));
  } else {
    c.emplace_back("moty_calc_ipi", db::Value(0));
    // With IPI off the position decides, not the text: index 0 is the entry fill_from shows when
    // no code is stored, so it is written as null, as is no selection.
    c.emplace_back("moty_csti_fkey", cboCST_IPI.ListIndex() > 0 ? db::Value(first(cboCST_IPI, 2))
                                                                : db::Value::null());
  }
  c.emplace_back("moty_spcei_id", cboCod_Enqu_IPI.ListIndex() == 0
                                      ? db::Value::null()
                                      : text_or_null(first(cboCod_Enqu_IPI, 3)));
  flag("moty_calc_iss", chkCalcISS);
  flag("moty_iss_total", chkIssTotal);
  flag("moty_gera_dupl", chkGeraDuplicata);
  flag("moty_venda", chkVenda);
  flag("moty_devo", chkDevolucaoVenda);
  flag("moty_compra", chkCompra);
  flag("moty_requisicao_compra", chkRequisicaoCompra);
  flag("moty_devo_compra", chkDevolucaoCompra);
  flag("moty_frete_icms", chkFreteBaseICMS);
  flag("moty_frete_ipi", chkFreteBaseIPI);
  flag("moty_ipi_base_icms", chkIPIBaseICMS);
  flag("moty_calc_subst_trib", chkSubst_Tributaria);
  flag("moty_movi_esto", chkMovEstoque);
  flag("moty_vale", chkVale);
  flag("moty_desconto_icms", chkDescontarICMS);
  flag("moty_desconto_zfm_icms", chkDesconto_ZFM_ICMS);
  flag("moty_desconto_zfm_pis", chkDesconto_ZFM_PIS_COFINS);
  // Written from the same box as the PIS column, which keeps the two discounts equal after each
  // save.
  flag("moty_desconto_zfm_cofins", chkDesconto_ZFM_PIS_COFINS);
  flag("moty_conferir_pedido", chkConferencia);
  flag("moty_show_updte_custo", chkShow_Upd_Custo);
  flag("moty_forcar_custo_medio", chkForcar_Custo_Medio_Entrada);
  flag("moty_forcar_custo_zero", chkForcar_Custo_Zero);
  flag("moty_stock_negative", chkEstoque_Negativo);
  flag("moty_force_icms_local", chkConsumidorFinal);
  // No selection is index -1; the lower bound of 0 turns it into the first position, so the column
  // never receives a negative number.
  c.emplace_back("moty_nfe_indFinal", db::Value(std::max(0, cboOperacao.ListIndex())));
  flag("moty_ordem_producao", chkOrdemProducao);
  flag("moty_requisicao_compra_force_vivi", chkForcar_Requisicao);
  flag("moty_stock_negative_force_vivi", chkForcar_Negativo);
  flag("moty_bloquear_lib_vivi_sem_saldo_fisico", chkVivi_Saldo_Fisico);
  flag("moty_producao", chkMoty_OP);
  flag("moty_inventario", chkMoty_Inventario);
  // This column is a boolean in the schema the parameters editor reads.
  c.emplace_back("moty_entrada_notas", db::Value(ticked(chkEntradaNotas)));
  flag("moty_pedido_compra", chkPedidoCompra);
  flag("moty_exigir_lote", chkMoty_Exigir_Lote);
  flag("moty_exigir_pedido_compra", chkMoty_Exigir_Pedido);
  flag("moty_auto_upd_custo_cad_prod", chkAuto_Update_Custo);
  flag("moty_balcao", chkBalcao);
  flag("moty_orc_pv", chkOrcPV);
  flag("moty_pv", chkPV);
  flag("moty_inclusao_manual", chkInclusao_Manual);
  flag("moty_lei_transparencia", chkLei_Transparencia);
  flag("moty_quarentena_desligada", chkQuarentena_Ignorar);
  c.emplace_back("moty_vivi_to_memo1", db::Value(optVivi_Memo_1.Value() ? 1 : 0));
  c.emplace_back("moty_vivi_to_memo2", db::Value(optVivi_Memo_2.Value() ? 1 : 0));
  c.emplace_back("moty_vivi_to_memo_interno", db::Value(optVivi_Memo_Interno.Value() ? 1 : 0));
  // Written as null on each save, since no control on the form supplies a value for it.
  c.emplace_back("moty_color", db::Value::null());
  const ui::ComboBox* taxes[] = {&cboTax1, &cboTax2, &cboTax3, &cboTax4};
  for (int i = 0; i < 4; ++i) {
    // Index 0 means no tax, and a disabled frame overrides the lists: all four columns are then
    // null even if entries are still selected.
    const bool on = fraTax.Enabled() && taxes[i]->ListIndex() > 0;
    c.emplace_back(fmt::format("moty_fonte_{}_taxd_fkey", i + 1),
                   on ? db::Value(ui::selected_key(*taxes[i])) : db::Value::null());
  }
  if (cboHistorico.ListIndex() > 0) {
    // The selected key is text and is converted with std::stol, so the keys of this list must be
    // numeric; "12" is written as the number 12. The position test keeps the first entry out, as
    // it stands for no history.
    c.emplace_back("moty_hifs_id", number_key_or_null(ui::selected_key(cboHistorico)));
    c.emplace_back("moty_hifs_fkey_only_consumidor_final",
                   db::Value(optHifs_Consumidor_Final.Value() ? 1 : 0));
  } else {
    c.emplace_back("moty_hifs_id", db::Value::null());
    c.emplace_back("moty_hifs_fkey_only_consumidor_final", db::Value(0));
  }
  c.emplace_back("moty_issqn_retido_fonte_memo", db::Value(vb::Trim(txtISSQN_Fonte_Memo.Text())));
  // Position 2 requires the second option on and the first off; every other combination is written
  // as 1, the same default fill_from uses.
  c.emplace_back(
      "moty_issqn_retido_fonte_memo_pos",
      db::Value(optISSQN_Fonte_Memo_2.Value() && !optISSQN_Fonte_Memo_1.Value() ? 2 : 1));
  // Serves PIS and COFINS. Unlike the ICMS and IPI branches it does not look at the tax switch, so
  // a chosen code is kept when the tax is off.
  auto cst = [&](const char* column, const ui::ComboBox& list) {
    const std::string code = first(list, 2);
    c.emplace_back(column, code == "<<" || vb::Trim(list.Text()).empty() ? db::Value::null()
                                                                         : db::Value(code));
  };
  flag("moty_calc_pis", chkCalcPIS);
  cst("moty_cstp_fkey", cboCST_Pis);
  flag("moty_calc_cofins", chkCalcCOFINS);
  cst("moty_cstc_fkey", cboCST_Cofins);
  auto withheld = [&](const char* tax, const ui::CheckBox& box, const ui::NumericEdit& rate,
                      const ui::NumericEdit& limit, const ui::ComboBox& list) {
    // An unticked service box resets the whole group: a rate of 1.5 still showing in the field is
    // saved as 0, the limit as 0 and the history as null.
    const bool on = ticked(box);
    c.emplace_back(fmt::format("moty_fonte_{}_servico", tax), db::Value(on ? 1 : 0));
    // The amounts go through Currency, the VB fixed-point type with four decimals, so the column
    // does not receive a raw binary double.
    c.emplace_back(fmt::format("moty_fonte_{}_aliq", tax),
                   db::Value(vb::Currency::from_double(on ? rate.Value() : 0.0)));
    c.emplace_back(fmt::format("moty_fonte_{}_limite", tax),
                   db::Value(vb::Currency::from_double(on ? limit.Value() : 0.0)));
    c.emplace_back(fmt::format("moty_fonte_{}_hifs_id", tax),
                   on ? number_key_or_null(ui::selected_key(list)) : db::Value::null());
  };
  withheld("pis", chkFonte_PIS_Servico, txtFonte_Aliq_PIS, txtFonte_Limite_PIS, cboHifs_Fonte_PIS);
  withheld("cofins", chkFonte_COFINS_Servico, txtFonte_Aliq_COFINS, txtFonte_Limite_COFINS,
           cboHifs_Fonte_Cofins);
  withheld("csll", chkFonte_CSLL_Servico, txtFonte_Aliq_CSLL, txtFonte_Limite_CSLL,
           cboHifs_Fonte_CSLL);
  flag("moty_ecf_nf", chkECF);
  c.emplace_back("moty_movi_esto_boom", db::Value(std::max(0, cboMovimenta_Estoque.ListIndex())));
  flag("moty_transf_almx", chkMoty_Almx);
  flag("moty_controle_remessas", chkMoty_Remessa_Retorno);
  flag("moty_quarentena_entrada", chkQuarentena_Entrada);
  flag("moty_quarentena_saida", chkQuarentena_Saida);
  c.emplace_back("moty_cfop_boom", text_or_null(vb::Trim(perCFOP.Code())));
  c.emplace_back("moty_memo_uso", db::Value(txtMemo.Text()));
  c.emplace_back("moty_expo_date", db::Value::null());
  // The formula is trimmed and upper-cased here, so after a save and reload it can look different
  // from what was typed.
  c.emplace_back("moty_mov_custo_formula", db::Value(vb::UCase(vb::Trim(txtFormula_Custo.Text()))));
  // No selection is written as "9", the code of the entry that fill_from preselects through
  // kOutros.
  c.emplace_back("moty_motDesICMS", cbo_motDesICMS.ListIndex() < 0
                                        ? db::Value("9")
                                        : db::Value(vb::Trim(first(cbo_motDesICMS, 2))));
  flag("moty_solbp_memo", chkMoty_Solbp_Memo);
  flag("moty_solbp_memo_interno", chkMoty_Solbp_Memo_Interno);
  flag("moty_calc_ibs", chkCalcIBS);
  flag("moty_calc_cbs", chkCalcCBS);
  // Covers both no selection (-1) and the first entry (0), which stands for no code. The class
  // column below follows the same rule.
  c.emplace_back("moty_IBSCBS_cst", cboIBSCBS_CST.ListIndex() <= 0
                                        ? db::Value::null()
                                        : text_or_null(ui::selected_key(cboIBSCBS_CST)));
  c.emplace_back("moty_IBSCBS_cClassTrib",
                 cboIBSCBS_cClassTrib.ListIndex() <= 0
                     ? db::Value::null()
                     : text_or_null(ui::selected_key(cboIBSCBS_cClassTrib)));
  return c;
}

// Gathers the form's state into one MovimentTypeSave and passes it to the store in a single call.
// True means the store returned a value; no message is shown here when it does not.
bool frmTipoMovimento::VoqSave() {
  MovimentTypeSave type;
  type.key = vb::Trim(sCurrentKey);
  type.code = txtCode.Text();
  type.columns = columns();
  // The list of exceptions is sent whole, taken from exceptions_ and stripped of the view data
  // around each one.
  for (const ExceptionView& v : exceptions_) type.exceptions.push_back(v.exception);
  type.order_default = ticked(chkPV_Padrao);
  type.budget_default = ticked(chkOrcPV_Padrao);
  // The order is fixed: main code, then the oust code, then the ouco code. Without a main code the
  // list stays empty, matching the nulls columns() writes.
  if (!vb::Trim(txtCFOP_Code.Text()).empty())
    type.cfops = {txtCFOP_Code.Text(), panCFOP_Oust.Caption(), panCFOP_Ouco.Caption()};
  // Passed at full length and even when the CFOP code is blank, whereas the column of the same
  // text is cut at 60 characters or null.
  type.cfop_desc = txtCFOP_Desc.Text();
  return store_.save(type).has_value();
}

// References are looked up before anything is removed. One use is enough to refuse, and the
// message names them all, joined by commas. False can mean either this refusal or a failed
// removal, and only the refusal shows a message here.
bool frmTipoMovimento::VoqDelete() {
  const std::vector<std::string> uses = store_.references(sCurrentKey);
  if (!uses.empty()) {
    ui::MsgBox("Este Tipo de Movimento não pode ser excluído, pois está em uso em: " +
                   vb::Join(uses, ", ") + ".",
               ui::vbExclamation, kTitle);
    return false;
  }
  return store_.remove(sCurrentKey);
}

}  // namespace registers
