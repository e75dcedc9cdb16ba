// The item dialog's checks and its save. Every finding is collected as a not-permitted pending
// item and shown in one list; the save then asks for confirmation and writes the item and its
// IBS/CBS row in one transaction, the values as the dialog shows them (nothing is recomputed).
#include "core/data/marn_generic_sql.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/cest_code.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item.h"
#include "invoicing/screens/subforms/item_code_lists.h"
#include "invoicing/subforms/subform_messages.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace invoicing {

using namespace subforms::item;

namespace {

constexpr int kTaskNo = 4;
constexpr const char* kNoItem =
    "O item não foi salvo: ele não existe mais na nota fiscal (foi excluído por outro usuário).";
constexpr const char* kNoProduct = "Selecione o produto do item.";
constexpr const char* kInvalidBase =
    "O percentual da base de cálculo do ICMS informado é inválido.";

// Takes the control's value straight into a Currency, where number_2 goes through the two-decimal
// reading of number2. The choice between them decides the precision a column receives.
db::Value number(const ui::NumericEdit& field) {
  return db::Value(vb::Currency::from_double(field.Value()));
}
db::Value number_2(const ui::NumericEdit& field) { return db::Value(number2(field)); }
db::Value text_or_null(const std::string& text) {
  return text.empty() ? db::Value::null() : db::Value(text);
}
// The shown text decides whether the list is blank, and only then is the code taken from it. A
// blank choice is written as NULL, not as an empty code.
db::Value code_or_null(const ui::ComboBox& list) {
  return vb::Trim(list.Text()).empty() ? db::Value::null() : db::Value(code_of(list));
}

}  // namespace

// Runs through the checks without stopping at the first failure, so that the user sees all the
// problems at once and in this order. An empty result means that nothing forbids the save. Some
// checks depend on the session or on another field, so a blank code is not wrong in every case.
std::vector<std::string> frm_ConsultaNotaFiscal_Item::findings() {
  std::vector<std::string> out;
  auto finding = [&out](bool found, const char* message) {
    if (found) out.emplace_back(message);
  };
  const vb::Currency zero;
  // The product is looked up by the bar code on screen, not by sProd_Pkey, so the check also
  // covers a saved item, for which VoqLoad does not set that key.
  finding(product_inactive(vb::Trim(txtProd_Bar__Code.Text())),
          "O produto selecionado encontra-se em situação cadastral de INATIVO. Para movimentar "
          "este produto solicite ao administrador do sistema a sua alteração cadastral para "
          "ATIVO.");
  // A quantity of 0 passes here, because Validar_Item asks the user about it separately; -1 is
  // refused.
  finding(number2(txtQty) < zero, "A quantidade do produto ou serviço é inválida.");
  // The rates the fields warn about outside 0 to 100 are refused here, so that a warned rate
  // is never saved.
  const vb::Currency hundred = vb::Currency::from_units(100);
  // Both limits are allowed: 0 and 100 pass, while -0.01 and 100.01 are refused. The comparison
  // uses the two-decimal value of the field.
  auto off_range = [&](const ui::NumericEdit& field) {
    const vb::Currency rate = number2(field);
    return rate < zero || rate > hundred;
  };
  finding(off_range(txtICMS), "O percentual de ICMS informado é inválido.");
  // Keeping the base within 0 to 100 also keeps the reduction written by item_columns within 0 to
  // 100, since that is 100 minus this field.
  finding(off_range(txtBaseICMS_Perc), kInvalidBase);
  finding(off_range(txtIPI), "O percentual de IPI informado é inválido.");
  finding(off_range(txtISS), "O percentual de ISS informado é inválido.");
  // PIS and COFINS are refused only when negative. They have no upper limit here, unlike the rates
  // checked with off_range.
  finding(number2(txtPIS) < zero, "O percentual de PIS informado é inválido.");
  finding(number2(txtCOFINS) < zero, "O percentual de COFINS informado é inválido.");
  finding(!is_code(CodeList::Origin, code_of(cboOrigem)),
          "A Origem deve ser 0, 1, 2, 3, 4, 5, 6, 7 ou 8.");
  finding(!is_code(CodeList::IcmsSituation, code_of(cboCST_ICMS)),
          "A CST do ICMS deve ser 00, 10, 20, 30, 40, 41, 50, 51, 60, 70 ou 90.");
  // The CSOSN is required only when the session is under the Simples Nacional. Otherwise it may
  // stay blank, and code_or_null then writes NULL.
  if (Session().SimplesNacional)
    finding(!is_code(CodeList::Csosn, code_of(cboCSOSN)),
            "A CSOSN (Código de Situação da Operação no Simples Nacional) deve ser 101, 102, "
            "103, 201, 202, 203, 300, 400, 500 ou 900.");
  // An item with an IPI rate of 0 may leave the IPI situation blank, which is saved as NULL. Any
  // rate above 0 needs a code from the list.
  if (number2(txtIPI) > zero)
    finding(!is_code(CodeList::IpiSituation, code_of(cboCST_IPI)),
            "A situação tributária do IPI informada é inválida.");
  finding(!is_code(CodeList::PisSituation, code_of(cboCST_PIS)),
          "A situação tributária do PIS informada é inválida.");
  finding(!is_code(CodeList::CofinsSituation, code_of(cboCST_COFINS)),
          "A situação tributária do COFINS informada é inválida.");
  // ClipText leaves out the literal characters of the mask, so the length counts only what was
  // typed: 8471.30.12 gives 84713012, which is 8 long.
  finding(vb::Len(vb::Trim(mskClass_Fiscal.ClipText())) != 8,
          "O NCM (Classificação Fiscal) informado é inválido.");
  // The NF-e refuses a CEST that is not seven digits: the item is corrected here before it goes.
  finding(!core::cest_well_formed(txtCEST.Text()), core::kCestMessage);
  // The FCI number is optional. Blank text passes and is later written as NULL; anything else has
  // to be a well-formed GUID.
  const std::string fci = vb::Trim(txtFCI.Text());
  finding(!fci.empty() && !mod_General_Trevandolio::IsGuid(fci),
          "O Nº da FCI informado não está no formato correto. Verifique cada dígito e informe "
          "inclusive os hífens.");
  finding(vb::Trim(txtUnidade.Text()).empty(), "Unidade de Medida inválida.");
  // A new item without a product could never be opened again (its read joins the product).
  finding(sFiot_Pkey.empty() && sProd_Pkey.empty(), kNoProduct);
  return out;
}

// Only the No answer counts as a refusal. Any other result of the task dialog returns true and
// lets the caller go on.
bool frm_ConsultaNotaFiscal_Item::ask(const std::string& instruction, const std::string& content) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
                                  Voq_Proc::kTaskIconWarning, 0) != kTaskNo;
}

// Decides whether the save may go on. If there are findings, they are all shown together and the
// answer is whatever VerifyPendencias returns; the question about zero values is then not asked.
// Without findings, an item with a price and a quantity passes silently, and the rest depends on
// the user's answer.
bool frm_ConsultaNotaFiscal_Item::Validar_Item() {
  Cls_Security security;
  for (const std::string& f : findings()) security.AddPendencia(f, Especie_Nao_Permitido);
  if (security.CountPendencias() > 0) {
    std::string event;
    return security.VerifyPendencias("", "", "", event);
  }
  // A negative quantity has already been stopped by findings, so a comparison with zero is enough
  // for it. The price has no check there, so a negative price leads to the question as well as a
  // zero one. For example, a quantity of 5 with a price of 0 asks, and with a price of 10 it does
  // not.
  if (number2(txtProd_SellPrice) > vb::Currency() && number2(txtQty) != vb::Currency()) return true;
  return ask("ATENÇÃO!",
             "O preço unitário ou a quantidade informada está zerada. Esta posição só deve ser "
             "utilizada em casos de complemento. Confirma essa posição?");
}

// Builds the item's column list from what the controls show at this moment, without calculating
// any tax. Quantity and unit price are left out on purpose of the list, because ItemToSave hands
// them over separately and only for a new item. The column names have to match those that
// fill_fields reads, or a value would not come back when the item is reopened.
Columns frm_ConsultaNotaFiscal_Item::item_columns() {
  const vb::Currency hundred = vb::Currency::from_units(100);
  const std::string fci = vb::UCase(vb::Trim(txtFCI.Text()));
  // A blank framing code is written as 999 further down, so this column never receives an empty
  // text. A code that was typed is kept, trimmed and in upper case.
  const std::string framing = vb::UCase(vb::Trim(txtCENQU_IPI.Text()));
  // The helper used for a column decides what a blank field writes: text_or_null and code_or_null
  // give NULL, while a plain db::Value keeps the empty text. Keep that difference when adding or
  // moving a column, since readers of the table may see the two as different values.
  return {
      {"fiot_prod_unit", db::Value(txtUnidade.Text())},
      {"fiot_prod_desc_tecn", db::Value(txtDesc_Tecn.Text())},
      {"fiot_clas_fkey", db::Value(txtCFOP.Text())},
      {"fiot_tax1_rate", number(txtICMS)},
      {"fiot_tax1_redu", db::Value(hundred - number2(txtBaseICMS_Perc))},
      {"fiot_tax2_rate", number(txtIPI)},
      {"fiot_tax3_rate", number(txtISS)},
      {"fiot_pis_aliq", number(txtPIS)},
      {"fiot_cofins_aliq", number(txtCOFINS)},
      {"fiot_icms_valor_base", number(txtICMS_Valor_Base)},
      {"fiot_icms_valor", number(txtICMS_Valor)},
      {"fiot_ipi_valor", number(txtIPI_Valor)},
      {"fiot_pis_valor_bc", number(txtPIS_Valor_Base)},
      {"fiot_pis_valor", number(txtPIS_Valor)},
      {"fiot_cofins_valor_bc", number(txtCOFINS_Valor_Base)},
      {"fiot_cofins_valor", number(txtCOFINS_Valor)},
      {"fiot_perc_iva", number(txtST_MVA)},
      {"fiot_icms_valor_base_subst_trib", number(txtST_Base)},
      {"fiot_icms_valor_subst_trib", number(txtST_Valor)},
      {"fiot_desoneracao_icms", number(txtICMS_Desonerado)},
      {"fiot_ii_valor_base_calculo", number(txtII_Base_Calculo)},
      {"fiot_ii_valor_desp_aduaneiras", number(txtII_Desp_Aduaneiras)},
      {"fiot_ii_valor_iof", number(txtII_IOF)},
      {"fiot_ii_valor", number(txtII_Valor)},
      {"fiot_ii_valor_aduaneiro", number(txtII_Valor_Aduaneiro)},
      {"fiot_prod_trib_situ_a", db::Value(code_of(cboOrigem))},
      {"fiot_prod_trib_situ", db::Value(code_of(cboCST_ICMS))},
      {"fiot_cson_fkey", code_or_null(cboCSOSN)},
      {"fiot_csti_fkey", code_or_null(cboCST_IPI)},
      {"fiot_cstp_fkey", db::Value(code_of(cboCST_PIS))},
      {"fiot_cstc_fkey", db::Value(code_of(cboCST_COFINS))},
      {"fiot_entra_total_nf", db::Value(cboTotal_Nota.Text() == "NÃO" ? 0 : 1)},
      {"fiot_numero_fci", text_or_null(fci)},
      {"fiot_spcei_id", db::Value(framing.empty() ? std::string("999") : framing)},
      {"fiot_cest", text_or_null(vb::Trim(txtCEST.Text()))},
      {"fiot_cBenef", text_or_null(vb::Trim(txt_cBenef.Text()))},
      {"fiot_cust_invo", db::Value(vb::Trim(txtPedidoCliente.Text()))},
      {"fiot_num_item_pc", db::Value(vb::Trim(txtNumeroItem_PC.Text()))},
      {"fiot_icms_vBCUFDest", number(txtDIFAL_vBCUFDest)},
      {"fiot_icms_pFCPUFDest", number(txtDIFAL_pFCPUFDest)},
      {"fiot_icms_vFCPUFDest", number(txtDIFAL_vFCPUFDest)},
      {"fiot_icms_vICMSUFDest", number(txtDIFAL_vICMSUFDest)},
      {"fiot_icms_vICMSUFRemet", number(txtDIFAL_vICMSUFRemet)},
      {"fiot_icms_vBCSTRet", number(txtICMS_vBCSTRet)},
      {"fiot_icms_pST", number(txtICMS_pST)},
      {"fiot_icms_vICMSSTRet", number(txtICMS_vICMSSTRet)},
      {"fiot_icms_vBCFCP", number(txtICMS_vBCFCP)},
      {"fiot_icms_pFCP", number(txtICMS_pFCP)},
      {"fiot_icms_vFCP", number(txtICMS_vFCP)},
      {"fiot_icms_vBCFCPST", number(txtICMS_vBCFCPST)},
      {"fiot_icms_pFCPST", number(txtICMS_pFCPST)},
      {"fiot_icms_pICMSST", number(txtICMS_pICMSST)},
      {"fiot_icms_vFCPST", number(txtICMS_vFCPST)},
      {"fiot_ipi_qUnid", number(txtIPI_qUnid)},
      {"fiot_ipi_vUnid", number(txtIPI_vUnid)},
      {"fiot_nfe_inf_adic", db::Value(vb::Trim(txtInfAdProd_Fixo.Text()))},
      {"fiot_nfe_inf_adic_user", db::Value(vb::Trim(txtInfAdProd_Usuario.Text()))},
      {"fiot_pDevol", number(txtDevol_pDevol)},
      {"fiot_vIPIDevol", number(txtDevol_vIPIDevol)},
      {"fiot_motDesICMS", db::Value(vb::Trim(vb::Left(cbo_motDesICMS.Text(), 2)))},
  };
}

// The IBS/CBS row to keep, when a situation and a classification are chosen. The regular group
// is written only with its code and classification, the reduction group only when some
// reduction is not 0; otherwise their columns are NULL.
std::optional<Columns> frm_ConsultaNotaFiscal_Item::ibscbs_columns() {
  // Index 0 is the blank entry at the top of each list and -1 means no selection, so only an index
  // of 1 or more is a real choice. If either list has none, no IBS/CBS row is handed to the save,
  // whatever the other fields and groups_ contain.
  if (cboIBSCBS_CST.ListIndex() < 1 || cboIBSCBS_cClassTrib.ListIndex() < 1) return std::nullopt;
  const IbsCbsGroups& g = groups_;
  // Half a regular group is not kept: with a code but no classification, its rates and values are
  // written as NULL too.
  const bool regular = !g.CSTReg.empty() && !g.cClassTribReg.empty();
  const vb::Currency zero;
  // Only the three reduction percentages decide, not the effective rates. With a UF reduction of
  // 60 and the other two at 0, all six columns are written, the zeros included. With all three at
  // 0, an effective rate of 5 is still written as NULL.
  const bool reduced = g.UF_pRedAliq != zero || g.MUN_pRedAliq != zero || g.CBS_pRedAliq != zero;
  // Takes a db::Value because the regular group mixes amounts with two text codes; the reduction
  // group below has amounts only, so its helper takes a Currency.
  auto reg = [regular](const db::Value& v) { return regular ? v : db::Value::null(); };
  auto red = [reduced](vb::Currency v) { return reduced ? db::Value(v) : db::Value::null(); };
  return Columns{
      {"fiotic_cst", db::Value(code_of(cboIBSCBS_CST))},
      {"fiotic_cClassTrib", db::Value(code_of(cboIBSCBS_cClassTrib))},
      {"fiotic_gIBSCBS_vBC", number_2(txtIBSCBS_vBC)},
      {"fiotic_gIBSCBS_gIBSUF_pIBSUF", number_2(txtIBSCBS_pIBSUF)},
      {"fiotic_gIBSCBS_gIBSMun_pIBSMun", number_2(txtIBSCBS_pIBSMun)},
      {"fiotic_gIBSCBS_gIBSUF_vIBSUF", number_2(txtIBSCBS_vIBSUF)},
      {"fiotic_gIBSCBS_gIBSMun_vIBSMun", number_2(txtIBSCBS_vIBSMun)},
      {"fiotic_gIBSCBS_gCBS_pCBS", number_2(txtIBSCBS_pCBS)},
      {"fiotic_gIBSCBS_gCBS_vCBS", number_2(txtIBSCBS_vCBS)},
      {"fiotic_gIBSCBS_gTribRegular_pAliqEfetRegIBSUF", reg(g.pAliqEfetRegIBSUF)},
      {"fiotic_gIBSCBS_gTribRegular_pAliqEfetRegIBSMun", reg(g.pAliqEfetRegIBSMun)},
      {"fiotic_gIBSCBS_gTribRegular_vTribRegIBSUF", reg(g.vTribRegIBSUF)},
      {"fiotic_gIBSCBS_gTribRegular_vTribRegIBSMun", reg(g.vTribRegIBSMun)},
      {"fiotic_gIBSCBS_gTribRegular_pAliqEfetRegCBS", reg(g.pAliqEfetRegCBS)},
      {"fiotic_gIBSCBS_gTribRegular_vTribRegCBS", reg(g.vTribRegCBS)},
      {"fiotic_gIBSCBS_gTribRegular_CSTReg", reg(db::Value(g.CSTReg))},
      {"fiotic_gIBSCBS_gTribRegular_cClassTribReg", reg(db::Value(g.cClassTribReg))},
      {"fiotic_gIBSCBS_gIBSUF_gRed_pRedAliq", red(g.UF_pRedAliq)},
      {"fiotic_gIBSCBS_gIBSUF_gRed_pAliqEfet", red(g.UF_pAliqEfet)},
      {"fiotic_gIBSCBS_gIBSMun_gRed_pRedAliq", red(g.MUN_pRedAliq)},
      {"fiotic_gIBSCBS_gIBSMun_gRed_pAliqEfet", red(g.MUN_pAliqEfet)},
      {"fiotic_gIBSCBS_gCBS_gRed_pRedAliq", red(g.CBS_pRedAliq)},
      {"fiotic_gIBSCBS_gCBS_gRed_pAliqEfet", red(g.CBS_pAliqEfet)},
  };
}

// Gathers everything save_item needs. The initializers are positional, so they must follow the
// order of the members in ItemSave; the two empty ones leave their members without a value.
ItemSave frm_ConsultaNotaFiscal_Item::ItemToSave() {
  ItemSave save{sFiot_Pkey, sFiou_Pkey, sProd_Pkey, {}, {}, item_columns(), ibscbs_columns()};
  // Quantity and unit price are filled in only for an insertion. For a saved item they stay empty,
  // so edits to those two fields are not passed on.
  if (sFiot_Pkey.empty()) {
    save.qty = number_2(txtQty);
    save.unit_price = number_2(txtProd_SellPrice);
  }
  return save;
}

// The order is check, confirm, write, and only then change the dialog's state. Any return before
// the write leaves the database and the dialog's keys untouched, and the user can correct the
// fields and try again.
void frm_ConsultaNotaFiscal_Item::cmdSalvar_Click() {
  if (!Validar_Item()) return;
  // Taken before the write, because sFiot_Pkey is assigned once the item has been saved.
  const bool is_new = sFiot_Pkey.empty();
  if (is_new) {
    if (!ask("Inserir Item",
             "Confirma inserção do item?\r\n\r\nATENÇÃO! É necessário forçar a movimentação de "
             "estoque caso deseje-se movimentar este item."))
      return;
  } else if (!ask("Alterar Item",
                  "Confirma alteração do item?\r\n\r\nATENÇÃO! A alteração através desta tela é "
                  "livre e não impõe validação de conteúdo. Esteja atento às modificações "
                  "efetuadas para que a nota fiscal não se torne inválida.")) {
    return;
  }
  const std::string key = save_item(ItemToSave());
  // An empty key means that the item was no longer there to be changed. The dialog stays open with
  // what the user typed.
  if (key.empty()) {
    subforms::warn(kNoItem);
    return;
  }
  // From here on the dialog stands for a saved item, so another save from it would be an
  // alteration and not a second insertion.
  sFiot_Pkey = key;
  Hide();
  // Set on this path only, after the write has succeeded. A failed check, a No or an empty key
  // leaves the flag as it was.
  bSuccess = true;
}

}  // namespace invoicing
