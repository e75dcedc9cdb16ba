/*
 * Builds the form that applies chosen field values to a group of products, where a check box
 * beside each input says whether that field takes part. The constructor creates the numbered
 * extension controls, connects the handlers and then places everything; wire_switches sets most
 * inputs disabled and lets their check box open them. Form_Load comes later and brings in the
 * data: it resets products_ and saved_, fills the combos from one set of choice lists and gives
 * the extension fields their configured names. The lookup handlers for manufacturer, family and
 * supplier share one pattern: a mode says whether to open a search or use the typed code, and key
 * and found carry the answer back.
 */
#include "products/screens/mass_change/frmProduct_Mass_Change.h"

#include "core/data/marn_generic_data.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "products/form/product_form_fiscal_rules.h"

namespace products {

namespace {

constexpr ui::Color kLightBlue = ui::RGB(191, 219, 255);
constexpr ui::Color kWhite = ui::RGB(255, 255, 255);
constexpr const char* kUndefined = "<Dicionário Não Definido>";

// NewIndex is the position of the entry just added, so the key lands on its own text. Entries are
// appended to what the box already holds, which lets lead put a first entry in front; filling the
// same box twice would list everything twice.
void fill(ui::ComboBox& box, const std::vector<mass_change::Choice>& entries) {
  for (const mass_change::Choice& c : entries) {
    box.AddItem(c.text);
    box.SetItemKey(box.NewIndex(), c.key);
  }
}

// Adds an entry whose key is empty, standing for "no value". It has to be called before fill for
// that entry to come first.
void lead(ui::ComboBox& box, const std::string& text) {
  box.AddItem(text);
  box.SetItemKey(box.NewIndex(), "");
}

void tall_text(ui::TextBox& box) {
  box.SetMultiLine(true);
  box.SetFontName("Courier New");
}

}  // namespace

frmProduct_Mass_Change::frmProduct_Mass_Change() : ui::Form("frmProduct_Mass_Change") {
  SetCaption(" Alteração Cadastral em Grupo");
  lblInfo.SetCaption(
      "Informe quais campos serão afetados e informe o seu conteúdo. Todos os produtos marcados "
      "serão alterados conforme as indicações abaixo.");
  tabGrupo.SetTabCaption(0, "Diversos");
  tabGrupo.SetTabCaption(1, "Impostos e Custos");
  tabGrupo.SetTabCaption(2, "Históricos e Exceções Fiscais");
  tabGrupo.SetTabCaption(3, "Outros");
  tabGrupo.SetTabCaption(4, "Dicionárrio Personalizado");
  tabDicionario.SetTabCaption(0, "Campos Literais");
  tabDicionario.SetTabCaption(1, "Campos Numéricos");
  tabDicionario.SetTabCaption(2, "Campos Data e Hora");
  // The index given to each control equals its place in the array, so chkLP[2] and txtPV[2] belong
  // to the same price list. Prices cannot be typed as negative.
  for (int i = 0; i < 4; ++i) {
    chkLP[i].SetIndex(i);
    txtPV[i].SetIndex(i);
    txtPV[i].SetAllowNegative(false);
  }
  // The six vectors grow together, one control each per pass, so position i means the same slot in
  // all of them. They hold plain pointers to controls made by add_control; the vectors do not own
  // them.
  for (int i = 0; i < kSlots; ++i) {
    chkDicionario_Texto.push_back(&add_control<ui::CheckBox>("chkDicionario_Texto", kUndefined));
    txtDicionario_Texto.push_back(&add_control<ui::TextBox>("txtDicionario_Texto"));
    chkDicionario_Numero.push_back(&add_control<ui::CheckBox>("chkDicionario_Numero", kUndefined));
    txtDicionario_Numero.push_back(&add_control<ui::NumericEdit>("txtDicionario_Numero", 4));
    chkDicionario_Data.push_back(&add_control<ui::CheckBox>("chkDicionario_Data", kUndefined));
    dtpDicionario_Data.push_back(&add_control<ui::DatePicker>("dtpDicionario_Data"));
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             chkDicionario_Texto[i], txtDicionario_Texto[i], chkDicionario_Numero[i],
             txtDicionario_Numero[i], chkDicionario_Data[i], dtpDicionario_Data[i]})
      c->SetIndex(i);
    txtDicionario_Numero[i]->SetFormat("#,###,###,##0.0000");
    // The picker's own check box gives it a state without a date, which Carregar_Dicionario uses
    // when it sets the value to nullopt.
    dtpDicionario_Data[i]->SetCheckBox(true);
  }
  lblListas.SetCaption(
      "(*) ATENÇÃO! Esta opção tem como objetivo oferecer um meio simplificado para inicializar "
      "listas de preço com valores iguais. Para um gerenciamento mais avançado utilize a função "
      "\"Reajuste de Preços e Custos\" no lugar desta opção.");
  lblHistorico_Aviso.SetCaption(
      "CUIDADO: Se você especificar um ou mais históricos ou exceções fiscais na lista abaixo, "
      "ela irá SUBSTITUIR qualquer relação existente nos produtos marcados para a alteração em "
      "massa.");
  // Codes are filled with zeros to six places because they form the tail of the record's key: with
  // company code 01, the code 42 becomes 000042 and the key 01000042.
  perFamily.SetCodeWidth(6);
  perFamily.SetZeroFill(true);
  perFabricante.SetCodeWidth(6);
  perFabricante.SetZeroFill(true);
  perFornecedor.SetCodeWidth(6);
  perFornecedor.SetZeroFill(true);
  txtLocalizacao.SetMaxLength(20);
  txtCEST.SetMaxLength(9);
  txtSPED_H_Conta.SetMaxLength(60);
  for (ui::NumericEdit* n :
       {&txtQtde_Minima, &txtQtde_Maxima, &txtLead_Time, &txtPeso_Bruto, &txtPeso_Liquido})
    n->SetFormat("#,##0.000");
  for (ui::TextBox* t :
       {&txtObservacoes, &txtObservacoes_OP, &txtAlerta_Informativo, &txtDescricao_Tecnica_Pt})
    tall_text(*t);
  // This box is the cell editor of the price grid. It starts hidden, and the LostFocus handler
  // below hides it again when the user leaves it.
  TxtCell_FormacaoPreco.SetVisible(false);
  lvwHistorico.SetView(ui::lvwReport);
  // The last column has width 0: it carries the row's hifs_pkey along without showing it.
  const std::pair<const char*, int> columns[] = {{"Quando Usar", 1170}, {"Cod", 525},
                                                 {"Nome", 1440},        {"Histórico", 2805},
                                                 {"CFOP", 1110},        {"Sit. Tributária", 1170},
                                                 {"Base ICMS", 945},    {"Alíquota ICMS", 1200},
                                                 {"Movimento", 1440},   {"hifs_pkey", 0}};
  for (const auto& [caption, width] : columns) lvwHistorico.AddColumn(-1, {}, caption, width);

  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  cmdSearch_CEST.Click = [this] { cmdSearch_CEST_Click(); };
  // The key and the found flag are passed by reference, so what the handler writes into them
  // reaches the control that raised the search.
  perFabricante.Search = [this](std::string& k, bool& f, int m) { perFabricante_Search(k, f, m); };
  perFamily.Search = [this](std::string& k, bool& f, int m) { perFamily_Search(k, f, m); };
  perFornecedor.Search = [this](std::string& k, bool& f, int m) { perFornecedor_Search(k, f, m); };
  cmdHistorico_Adicionar.Click = [this] { cmdHistorico_Adicionar_Click(); };
  cmdHistorico_Remover.Click = [this] { cmdHistorico_Remover_Click(); };
  chkHistorico_Limpar.Click = [this] { chkHistorico_Limpar_Click(); };
  chkFormula_PV.Click = [this] { chkFormula_PV_Click(); };
  cboFormulaPV.Click = [this] { cboFormulaPV_Click(); };
  grd_Formacao_Preco.DblClick = [this] { grd_Formacao_Preco_DblClick(); };
  // Enter on the grid does the same as a double click, so a cell can be opened from the keyboard.
  grd_Formacao_Preco.KeyPress = [this](int& k) {
    if (k == ui::vbKeyReturn) grd_Formacao_Preco_DblClick();
  };
  TxtCell_FormacaoPreco.KeyPress = [this](int& k) { TxtCell_FormacaoPreco_KeyPress(k); };
  TxtCell_FormacaoPreco.LostFocus = [this] { TxtCell_FormacaoPreco.SetVisible(false); };
  // Both calls use the extension vectors by position, so they must come after the loop that fills
  // them.
  wire_switches();
  lay_out();
}

void frmProduct_Mass_Change::lay_out() {
  // Inner frames are filled before the page that receives them, here and for fraAliquotas and
  // fraFormula below; the pages in turn are done before the form itself is placed.
  ui::Placement lists(fraListas);
  // Each pass places two price lists side by side: lists 0 and 1 in the first row, 2 and 3 in the
  // second.
  for (int i = 0; i < 4; i += 2)
    lists.row().field(chkLP[i], txtPV[i]).field(chkLP[i + 1], txtPV[i + 1]);
  lists.field(chkGain_Update).wide(lblListas);
  ui::Placement(tabGrupo, 0)
      .row()
      .field(chkSituacao, cboSituacao)
      .field(chkTipoGiro, cboTipo_Giro)
      .row()
      .field(chkUnidade, cboUnidade)
      .field(chkTipoProduto, cboTipo_Produto)
      .row()
      .field(chkFamilia, perFamily)
      .field(chkNCM, mskNCM)
      .row()
      .field(chkFabricante, perFabricante)
      .field(chkLocalizacao, txtLocalizacao)
      .row()
      .field(chkEstoqueMinimo, txtQtde_Minima)
      .field(chkEstoqueMaximo, txtQtde_Maxima)
      .row()
      .field(chkPesoBruto, txtPeso_Bruto)
      .field(chkPesoLiquido, txtPeso_Liquido)
      .row()
      .field(chkComissao_V1, txtComissao_V1)
      .field(chkComissao_V2, txtComissao_V2)
      .row()
      .field(chkLead_Time, txtLead_Time)
      .field(chkOrigem, chkClass_Fabricado)
      .row()
      .field(chkFornecedorPreferencial, perFornecedor)
      .field(chkClass_Comprado)
      .row()
      .field(chkObservacoesLivres, txtObservacoes)
      .done()
      .wide(fraListas);
  // The rates in two rows, then the tax situation lists one a row in the rates' order (ICMS
  // origin and CST, IPI, PIS, COFINS, CSOSN): beside the rates the lists' long entries would
  // widen the form past the screen.
  ui::Placement(fraAliquotas)
      .row()
      .field(chkICMS_Aliquota, txtAliquota_ICMS)
      .field(chkICMS_BC, txtBase_ICMS)
      .field(chkIPI_Aliquota, txtAliquota_IPI)
      .row()
      .field(chkPIS_Aliquota, txtAliquota_PIS)
      .field(chkCOFINS_Aliquota, txtAliquota_COFINS)
      .field(chkIVA_Aliquota, txtAliquota_IVA)
      .done()
      .field(chkICMS_Origem, cboSituacao_Trib_A)
      .field(chkICMS_CST, cboSituacao_Trib_B)
      .field(chkIPI_CST, cboCST_IPI)
      .field(chkPIS_CST, cboCST_PIS)
      .field(chkCOFINS_CST, cboCST_COFINS)
      .field(chkCSOSN, cboCSON);
  ui::Placement(fraFormula)
      .field(chkFormula_PV, cboFormulaPV)
      .wide(grd_Formacao_Preco)
      .field(TxtCell_FormacaoPreco);
  ui::Placement(tabGrupo, 1)
      .wide(fraAliquotas)
      .row()
      .field(chkCEST, txtCEST)
      .field(cmdSearch_CEST)
      .row()
      .field(chkSped_Tipo, cboSPED_Tipo)
      .done()
      .row()
      .field(chkSped_CC, txtSPED_H_Conta)
      .done()
      .wide(fraFormula);
  ui::Placement(tabGrupo, 2)
      .wide(lblHistorico_Aviso)
      .field("Exceção ou Histórico:", cboHistorico)
      .field("Quando Aplicar o Histórico ou Exceção:", cboHistorico_Usar)
      .field("Combinado com o Tipo de Movimento:", cboHistorico_Moty)
      .wide(lvwHistorico)
      .buttons({cmdHistorico_Adicionar, cmdHistorico_Remover})
      .wide(chkHistorico_Limpar);
  ui::Placement(tabGrupo, 3)
      .field(chkObservacoes_OP)
      .wide(txtObservacoes_OP)
      .field(chkAlerta_Informativo)
      .wide(txtAlerta_Informativo)
      .field(chkDescricao_Tecnica_Pt)
      .wide(txtDescricao_Tecnica_Pt)
      .field(chkFerramenta, cboFerramenta);
  lay_out_dictionary();
  ui::Placement(tabGrupo, 4).wide(tabDicionario);
  ui::Placement(*this).wide(lblInfo).wide(tabGrupo).buttons({cmdSalvar, cmdSair});
}

// Each pass places slots i and i + 1 in one row on each of the three pages, so kSlots must be
// even; an odd number would read one element past the end of the vectors.
void frmProduct_Mass_Change::lay_out_dictionary() {
  ui::Placement texts(tabDicionario, 0), numbers(tabDicionario, 1), dates(tabDicionario, 2);
  for (int i = 0; i < kSlots; i += 2) {
    texts.row()
        .field(*chkDicionario_Texto[i], *txtDicionario_Texto[i])
        .field(*chkDicionario_Texto[i + 1], *txtDicionario_Texto[i + 1]);
    numbers.row()
        .field(*chkDicionario_Numero[i], *txtDicionario_Numero[i])
        .field(*chkDicionario_Numero[i + 1], *txtDicionario_Numero[i + 1]);
    dates.row()
        .field(*chkDicionario_Data[i], *dtpDicionario_Data[i])
        .field(*chkDicionario_Data[i + 1], *dtpDicionario_Data[i + 1]);
  }
}

// Each switch enables its input exactly while it is ticked; a cleared switch leaves what was
// typed in the input, except the family and the manufacturer, whose code is emptied.
void frmProduct_Mass_Change::wire_switches() {
  // Pairs of a switch and the one input it governs. Switches that do more than enable a single
  // input are handled after the loop, so a new plain field needs just a line here.
  const std::pair<ui::CheckBox*, ui::Control*> governed[] = {
      {&chkSituacao, &cboSituacao},
      {&chkNCM, &mskNCM},
      {&chkTipoGiro, &cboTipo_Giro},
      {&chkTipoProduto, &cboTipo_Produto},
      {&chkUnidade, &cboUnidade},
      {&chkLocalizacao, &txtLocalizacao},
      {&chkEstoqueMinimo, &txtQtde_Minima},
      {&chkEstoqueMaximo, &txtQtde_Maxima},
      {&chkLead_Time, &txtLead_Time},
      {&chkPesoBruto, &txtPeso_Bruto},
      {&chkPesoLiquido, &txtPeso_Liquido},
      {&chkComissao_V1, &txtComissao_V1},
      {&chkComissao_V2, &txtComissao_V2},
      {&chkObservacoesLivres, &txtObservacoes},
      {&chkFornecedorPreferencial, &perFornecedor},
      {&chkICMS_Aliquota, &txtAliquota_ICMS},
      {&chkICMS_Origem, &cboSituacao_Trib_A},
      {&chkICMS_BC, &txtBase_ICMS},
      {&chkICMS_CST, &cboSituacao_Trib_B},
      {&chkIPI_Aliquota, &txtAliquota_IPI},
      {&chkIPI_CST, &cboCST_IPI},
      {&chkPIS_Aliquota, &txtAliquota_PIS},
      {&chkPIS_CST, &cboCST_PIS},
      {&chkCOFINS_Aliquota, &txtAliquota_COFINS},
      {&chkCOFINS_CST, &cboCST_COFINS},
      {&chkCSOSN, &cboCSON},
      {&chkCEST, &txtCEST},
      {&chkIVA_Aliquota, &txtAliquota_IVA},
      {&chkSped_Tipo, &cboSPED_Tipo},
      {&chkSped_CC, &txtSPED_H_Conta},
      {&chkObservacoes_OP, &txtObservacoes_OP},
      {&chkAlerta_Informativo, &txtAlerta_Informativo},
      {&chkDescricao_Tecnica_Pt, &txtDescricao_Tecnica_Pt},
      {&chkFerramenta, &cboFerramenta}};
  for (const auto& [box, input] : governed) {
    input->SetEnabled(false);
    // The two pointers are copied into the handler, which therefore stays valid after this local
    // table is gone. They point to members of the form, which live as long as the handlers do.
    box->Click = [box = box, input = input] { input->SetEnabled(box->Value() == 1); };
  }
  cmdSearch_CEST.SetEnabled(false);
  // Replaces the handler the loop gave to chkCEST, because this switch also governs the search
  // button. Without it the button would stay disabled for good.
  chkCEST.Click = [this] {
    txtCEST.SetEnabled(chkCEST.Value() == 1);
    cmdSearch_CEST.SetEnabled(chkCEST.Value() == 1);
  };
  // Clearing the switch empties the description and the key together with the code, so that no key
  // of an earlier choice stays behind a blank field.
  for (ui::CodeDescription* field : {&perFamily, &perFabricante}) {
    ui::CheckBox& box = field == &perFamily ? chkFamilia : chkFabricante;
    field->SetEnabled(false);
    box.Click = [&box, field] {
      const bool on = box.Value() == 1;
      field->SetEnabled(on);
      if (on) {
        // The background goes back to white on enabling, whatever colour the field had before.
        field->SetBackColor(kWhite);
      } else {
        field->SetCode("");
        field->SetDescription("");
        field->SetKey("");
      }
    };
  }
  for (int i = 0; i < 4; ++i) {
    txtPV[i].SetEnabled(false);
    // chkGain_Update makes sense while at least one price list is ticked. The four boxes are
    // checked again on each click, because clearing one says nothing about the others: with lists
    // 1 and 3 ticked, clearing 1 leaves it enabled.
    chkLP[i].Click = [this, i] {
      txtPV[i].SetEnabled(chkLP[i].Value() == 1);
      bool any = false;
      for (const ui::CheckBox& c : chkLP) any = any || c.Value() == 1;
      chkGain_Update.SetEnabled(any);
    };
  }
  chkGain_Update.SetEnabled(false);
  chkClass_Fabricado.SetEnabled(false);
  chkClass_Comprado.SetEnabled(false);
  // One switch opens both origin marks, made and bought, so the two are changed together or not at
  // all.
  chkOrigem.Click = [this] {
    chkClass_Fabricado.SetEnabled(chkOrigem.Value() == 1);
    chkClass_Comprado.SetEnabled(chkOrigem.Value() == 1);
  };
  // Just the starting state is set here; the constructor already gave chkFormula_PV a handler of
  // its own.
  cboFormulaPV.SetEnabled(false);
  // These handlers do not set the starting state: Carregar_Dicionario disables the inputs during
  // the load, once it knows which slots have a name.
  for (int i = 0; i < kSlots; ++i) {
    chkDicionario_Texto[i]->Click = [this, i] {
      txtDicionario_Texto[i]->SetEnabled(chkDicionario_Texto[i]->Value() == 1);
    };
    chkDicionario_Numero[i]->Click = [this, i] {
      txtDicionario_Numero[i]->SetEnabled(chkDicionario_Numero[i]->Value() == 1);
    };
    chkDicionario_Data[i]->Click = [this, i] {
      dtpDicionario_Data[i]->SetEnabled(chkDicionario_Data[i]->Value() == 1);
    };
  }
}

void frmProduct_Mass_Change::Form_Load() {
  // The load empties the product list, so the products to change must be handed over after it; a
  // list given earlier would be lost.
  products_.clear();
  saved_ = false;
  fill_lists();
  // The box is ticked when the setting, without surrounding spaces, is exactly "1"; a blank or
  // other value leaves it clear.
  chkGain_Update.SetValue(vb::Trim(Marn_Generic::GetSetting("PRODUCT_UPDATE_GAIN")) == "1" ? 1 : 0);
  txtBase_ICMS.SetValue(100);
  // The caption names the state of the session's branch: for SP it reads "%IVA Padrão em SP:".
  chkIVA_Aliquota.SetCaption("%IVA Padrão em " + Session().BranchState + ":");
  Formatar_Grid_Parametros();
  Carregar_Dicionario();
}

// The lists come from the database in one call and are then spread over the combos. Where a lead
// entry is added, it goes in before the fill, so position 0 is the entry with the empty key.
void frmProduct_Mass_Change::fill_lists() {
  const mass_change::ChoiceLists l = mass_change::load_choice_lists(Session().Connection());
  fill(cboUnidade, l.units);
  lead(cboTipo_Produto, "");
  fill(cboTipo_Produto, l.product_types);
  cboTipo_Produto.SetListIndex(0);
  lead(cboTipo_Giro, "");
  fill(cboTipo_Giro, l.turnover_types);
  cboTipo_Giro.SetListIndex(0);
  fill(cboHistorico_Moty, l.sale_moves);
  // The two status entries are fixed here and do not come from the database; "2" and "4" are their
  // keys, while the texts are for display.
  fill(cboSituacao, {{"PRODUTO ATIVO", "2"}, {"PRODUTO INATIVO", "4"}});
  fill(cboSituacao_Trib_A, l.origins);
  fill(cboSituacao_Trib_B, l.icms_situations);
  fill(cboCST_PIS, l.pis_situations);
  fill(cboCST_COFINS, l.cofins_situations);
  lead(cboCST_IPI, "<ITEM NÃO SUJEITO AO IPI>");
  fill(cboCST_IPI, l.ipi_situations);
  lead(cboFormulaPV, "<NÃO UTILIZAR>");
  fill(cboFormulaPV, l.formulas);
  fill(cboHistorico, l.histories);
  fill(cboSPED_Tipo, l.sped_types);
  lead(cboCSON, "<NÃO PARTICIPA DO SIMPLES NACIONAL>");
  fill(cboCSON, l.csosn);
  lead(cboFerramenta, "");
  // Position 0 already exists at this point, so the blank entry can be selected before the tools
  // are appended after it.
  cboFerramenta.SetListIndex(0);
  fill(cboFerramenta, l.tools);
  // These entries get no key, so code that reads this combo has to go by text or position.
  for (const std::string& entry : fiscal_history_usage_entries()) cboHistorico_Usar.AddItem(entry);
}

// Every extension field starts disabled; a field the installation named takes the name as its
// switch's caption, the others keep their switch disabled.
void frmProduct_Mass_Change::Carregar_Dicionario() {
  const std::map<std::string, std::string> names =
      mass_change::extension_names(Session().Connection());
  auto name_of = [&](const std::string& prefix, int i) {
    // The slot counts from 0 and the column from 01, with two digits: i = 0 gives
    // prext_varchar_01, i = 8 gives prext_varchar_09 and i = 9 gives prext_varchar_10.
    const std::string column = prefix + (i < 9 ? "0" : "") + std::to_string(i + 1);
    const auto found = names.find(column);
    return found == names.end() ? std::string() : found->second;
  };
  // An empty name means the installation does not use the slot. Its box is then disabled, so its
  // click handler cannot open the input. For texts and numbers the light blue background marks
  // such a slot; dates pass false and keep their colour.
  auto set_up = [](ui::CheckBox& box, ui::Control& input, const std::string& name, bool colour) {
    input.SetEnabled(false);
    box.SetEnabled(!name.empty());
    if (!name.empty()) box.SetCaption(name);
    if (colour) input.SetBackColor(name.empty() ? kLightBlue : ui::kDefaultColor);
  };
  for (int i = 0; i < kSlots; ++i) {
    set_up(*chkDicionario_Texto[i], *txtDicionario_Texto[i], name_of("prext_varchar_", i), true);
    set_up(*chkDicionario_Numero[i], *txtDicionario_Numero[i], name_of("prext_numeric_", i), true);
    set_up(*chkDicionario_Data[i], *dtpDicionario_Data[i], name_of("prext_datetime_", i), false);
    dtpDicionario_Data[i]->SetValue(std::nullopt);
  }
}

// With kLookupSearch the user picks a record in a dialog; with kLookupCode the key is built from
// the typed code. Other modes return with key and found untouched. Both ways then read the record
// by key, so the description shown comes from the table in either case.
void frmProduct_Mass_Change::perFabricante_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    search.Generic.Table = "Factory";
    search.Generic.SearchField = "fact_desc";
    search.Generic.ReturnField = "fact_pkey";
    if (!search.Generic.ShowSearch("Fabricantes", false)) {
      found = false;
      return;
    }
    key = search.Generic.GenericPkey();
  } else if (mode == ui::kLookupCode) {
    key = Session().CompanyCode + vb::Trim(perFabricante.Code());
  } else {
    return;
  }
  const std::optional<mass_change::Found> f = mass_change::find_factory(conn, key);
  // The code is written back after a search alone, since in the other mode it is what the user
  // typed.
  if (mode == ui::kLookupSearch && f) perFabricante.SetCode(f->code);
  perFabricante.SetDescription(f ? f->description : "");
  // An unknown manufacturer empties the key. A record with a blank description also counts as not
  // found, although its key is kept.
  key = f ? f->key : "";
  found = f.has_value() && !f->description.empty();
}

void frmProduct_Mass_Change::perFamily_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    Cls_Search_Family& family = search.Of<Cls_Search_Family>();
    family.ShowSearch(3);
    // A cancelled search is recognised by the empty family key, not by a return value as in the
    // manufacturer search.
    if (vb::Trim(family.FamilyKey()).empty()) {
      found = false;
      return;
    }
    key = vb::Trim(family.FamilyKey());
  } else if (mode == ui::kLookupCode) {
    key = Session().CompanyCode + vb::Trim(perFamily.Code());
  } else {
    return;
  }
  const std::optional<mass_change::Found> f = mass_change::find_family(Session().Connection(), key);
  // The code is the key without its first two characters, where the company code stands: 01000123
  // gives 000123. The length test matters because substr throws when the start lies past the end
  // of the string.
  if (mode == ui::kLookupSearch) perFamily.SetCode(key.size() > 2 ? key.substr(2) : "");
  perFamily.SetDescription(f ? f->description : "");
  key = f ? f->key : "";
  found = f.has_value() && !f->description.empty();
}

void frmProduct_Mass_Change::perFornecedor_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    if (!search.Distributor.ShowSearch()) return;
    key = vb::Trim(search.Distributor.DistributorKey());
  } else if (mode == ui::kLookupCode) {
    // The typed code is filled to six places and shown that way, so 42 appears as 000042 and the
    // key built from it has the full length.
    const std::string code = Voq_Proc::ZeroFill(vb::Trim(perFornecedor.Code()), 6);
    perFornecedor.SetCode(code);
    key = Session().CompanyCode + code;
  } else {
    return;
  }
  const std::optional<mass_change::Found> f =
      mass_change::find_supplier(Session().Connection(), key);
  if (mode == ui::kLookupSearch && f) perFornecedor.SetCode(f->code);
  perFornecedor.SetDescription(f ? f->description : "");
  found = f.has_value() && !f->description.empty();
}

void frmProduct_Mass_Change::cmdSearch_CEST_Click() {
  Cls_Search search;
  search.Generic.Table = "Codigo_CEST";
  // The search field is an SQL expression joining the code, the NCM and the description, so one
  // search text can match any of the three. The return field is the bare code, which is why
  // GenericPkey can go straight into the text box. A cancelled search leaves the box as it was.
  search.Generic.SearchField = "cest_codigo || ' | NCM: ' || cest_ncm || ' | ' || cest_descricao";
  search.Generic.ReturnField = "cest_codigo";
  if (search.Generic.ShowSearch("CEST - Código Especificador da Substituição Tributária", true))
    txtCEST.SetText(search.Generic.GenericPkey());
}

}  // namespace products
