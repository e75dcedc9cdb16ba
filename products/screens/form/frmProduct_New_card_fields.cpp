/*
 * Moves a product between its database row and the controls of the product form, in both
 * directions. Tables pair columns with text boxes and check boxes, so loading, saving and clearing
 * walk the same pairs, while controls with rules of their own are handled one by one.
 * fill_card_from and fill_costs_from show a ProductRow, and read_card_values turns the form back
 * into column values. For many lists, a stored code that the load cannot find goes into the form's
 * unmatched_codes, and the save is refused until another entry is chosen. A new product needs
 * clear_card first and apply_new_product_defaults after it.
 */
#include "products/screens/form/frmProduct_New_card_fields.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/data/marn_generic_sql.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/recordset.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/currency.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "products/form/product_form_fiscal_rules.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/screens/form/product_form_code_fields.h"

namespace products::product_form {

namespace {

// Decides how a column reaches its box. The text rules load the trimmed text; the number rules go
// through Currency, where TwoDecimals drops the third and fourth decimals and AsStored keeps them.
// The save tests the rule only to tell text from number.
enum class Rule { Text, TextTrimmed, TwoDecimals, AsStored };

// One row of kFields. The pointer to member names the box without a form at hand, so one constant
// table serves whichever form is passed in, as f.*(field.field).
struct FieldColumn {
  const char* column;
  ui::TextBox frmProduct_New::*field;
  Rule load;
  // Used by the number rules only. An empty string means Currency's own text; it must not be null,
  // because shown reads its first character.
  const char* format;
  // Read for text rows only: the save then strips outer blanks, otherwise the box's text is stored
  // as typed. The load trims either way.
  bool trim_on_save;
};

using F = frmProduct_New;

// The text and number fields that are plain copies of a column, both ways.
const std::array kFields = {
    FieldColumn{"prod_codigo_gtin", &F::txtCodigo_GTIN, Rule::Text, "", true},
    FieldColumn{"prod_codigo_fabricante", &F::txtCodigo_Fabricante, Rule::Text, "", true},
    FieldColumn{"prod_desc_ecf", &F::txtDescricao_ECF, Rule::Text, "", false},
    FieldColumn{"prod_cest", &F::txtCEST, Rule::Text, "", false},
    FieldColumn{"prod_diferenciador_fiscal", &F::txtDiferenciador_Fiscal, Rule::Text, "", false},
    FieldColumn{"prod_localizacao", &F::txtLocalizacao, Rule::Text, "", false},
    FieldColumn{"prod_cbenef", &F::txtCodigo_cBenef, Rule::Text, "", true},
    FieldColumn{"prod_desc_tecn", &F::txtDescricao_Tecnica_Pt, Rule::Text, "", true},
    FieldColumn{"prod_desc_tecn_en", &F::txtDescricao_Tecnica_En, Rule::Text, "", true},
    FieldColumn{"prod_desc_tecn_es", &F::txtDescricao_Tecnica_Es, Rule::Text, "", true},
    FieldColumn{"prod_memo", &F::txtObservacoes, Rule::Text, "", false},
    FieldColumn{"prod_memo_producao", &F::txtObservacoes_Producao, Rule::Text, "", false},
    FieldColumn{"prod_memo_alerta", &F::txtObservacoes_Alerta, Rule::Text, "", false},
    FieldColumn{"prod_catalogo", &F::txtCatalogo, Rule::Text, "", true},
    FieldColumn{"prod_servico_cod_atividade", &F::txtCodigo_Atividade, Rule::Text, "", false},
    FieldColumn{"prod_cc_bloco_h", &F::txtSPED_H_Conta, Rule::Text, "", true},
    FieldColumn{"prod_dimensoes", &F::txtDimensoes, Rule::Text, "", false},
    FieldColumn{"prod_acabamento", &F::txtAcabamento, Rule::Text, "", false},
    FieldColumn{"prod_defa_tax1", &F::txtAliquota_ICMS, Rule::AsStored, "", false},
    FieldColumn{"prod_defa_tax1_base", &F::txtBase_ICMS, Rule::AsStored, "", false},
    FieldColumn{"prod_defa_tax2", &F::txtAliquota_IPI, Rule::AsStored, "", false},
    FieldColumn{"prod_defa_tax3", &F::txtAliquota_ISS, Rule::AsStored, "", false},
    FieldColumn{"prod_min__qty", &F::txtQtde_Minima, Rule::AsStored, "#,##0.000", false},
    FieldColumn{"prod_max__qty", &F::txtQtde_Maxima, Rule::AsStored, "#,##0.000", false},
    FieldColumn{"prod_peso_bruto", &F::txtPeso_Bruto, Rule::TwoDecimals, "#,##0.000", false},
    FieldColumn{"prod_peso_liquido", &F::txtPeso_Liquido, Rule::TwoDecimals, "#,##0.000", false},
    FieldColumn{"prod_pontuacao", &F::txtPontuacao_Venda, Rule::TwoDecimals, "", false},
    FieldColumn{"prod_lote_minimo", &F::txtLote_Minimo, Rule::TwoDecimals, "#,##0.000", false},
    FieldColumn{"prod_preco_lote_minimo", &F::txtPreco_Lote_Minimo, Rule::TwoDecimals, "", false},
    FieldColumn{"prod_sel1_comis", &F::txtComissao_V1, Rule::TwoDecimals, "", false},
    FieldColumn{"prod_sel2_comis", &F::txtComissao_V2, Rule::TwoDecimals, "", false},
    FieldColumn{"prod_estoque_seguranca", &F::txtEstoque_Seguranca, Rule::AsStored, "#,##0.000",
                false},
    FieldColumn{"prod_lead_time", &F::txtLead_Time, Rule::AsStored, "#,##0.000", false},
    FieldColumn{"prod_lead_time_parcial", &F::txtLead_Time_Parcial, Rule::AsStored, "#,##0.00",
                false},
    FieldColumn{"prod_demanda_mensal", &F::txtDemanda_Mensal, Rule::AsStored, "#,##0.000", false},
    FieldColumn{"prod_aliquota_pis", &F::txtAliquota_PIS, Rule::TwoDecimals, "", false},
    FieldColumn{"prod_aliquota_cofins", &F::txtAliquota_COFINS, Rule::TwoDecimals, "", false},
    FieldColumn{"prod_perc_iva", &F::txtIVA, Rule::TwoDecimals, "", false},
    FieldColumn{"prod_aliquota_transparencia", &F::txtLeiTransp, Rule::TwoDecimals, "", false},
    FieldColumn{"prod_extin_carga_nominal", &F::txtExtin_CargaNominal, Rule::AsStored, "", false},
    FieldColumn{"prod_extin_carga_nominal_efetiva", &F::txtExtin_CargaNominal_Efetiva,
                Rule::AsStored, "", false},
    FieldColumn{"prod_mang_compr_nominal", &F::txtMang_Compr_Nominal, Rule::AsStored, "", false},
    FieldColumn{"prod_mang_diametro", &F::txtMang_Diametro, Rule::AsStored, "", false},
    FieldColumn{"prod_buy__pric", &F::txtCusto_Reposicao, Rule::AsStored, "#,###,##0.0000", false},
};

// The order matters: entry i belongs to txtCubagem[i] in both the load and the save.
const std::array<const char*, 3> kCubage = {"prod_cubagem_altura", "prod_cubagem_largura",
                                            "prod_cubagem_comprimento"};

// One check box column. A function returns the box because many of them are elements of control
// arrays, which a pointer to member cannot name.
struct FlagColumn {
  const char* column;
  ui::CheckBox& (*box)(F&);
};

// Elements 1 and 4 of chkClass_Produto are left out on purpose: fill_card_from derives them from
// prod_prmo_fkey and the family key, and the save writes no column from them. Adding a row here
// makes the flag load, save and clear, but lock_card_fields names its boxes itself and needs its
// own change.
const std::array kFlags = {
    FlagColumn{"prod_acabado", [](F& f) -> ui::CheckBox& { return f.chkClass_Produto[0]; }},
    FlagColumn{"prod_materia_prima", [](F& f) -> ui::CheckBox& { return f.chkClass_Produto[2]; }},
    FlagColumn{"prod_consumo_proprio", [](F& f) -> ui::CheckBox& { return f.chkClass_Produto[3]; }},
    FlagColumn{"prod_importado", [](F& f) -> ui::CheckBox& { return f.chkClass_Produto[5]; }},
    FlagColumn{"prod_fabricado",
               [](F& f) -> ui::CheckBox& { return f.chkClass_Fabricado_Comprado[0]; }},
    FlagColumn{"prod_comprado",
               [](F& f) -> ui::CheckBox& { return f.chkClass_Fabricado_Comprado[1]; }},
    FlagColumn{"prod_ignorar_reposicao",
               [](F& f) -> ui::CheckBox& { return f.chkIgnorar_Reposicao; }},
    FlagColumn{"prod_nf_isolada", [](F& f) -> ui::CheckBox& { return f.chkNF_Separada; }},
    FlagColumn{"prod_loja_virtual_enviar",
               [](F& f) -> ui::CheckBox& { return f.chkLoja_Virtual_Enviar; }},
};

// The first column breaks the numbering: 1 gives "prod_gain_perc", 2 gives "prod_gain_per2" and 10
// gives "prod_gain_per10". The price columns follow the same pattern, with "prod_sell_price" for 1
// and "prod_sell_pric2" for 2.
std::string mark_up_column(int n) {
  return n == 1 ? "prod_gain_perc" : "prod_gain_per" + std::to_string(n);
}
std::string price_column(int n) {
  return n == 1 ? "prod_sell_price" : "prod_sell_pric" + std::to_string(n);
}

// Null, empty and unreadable values all become zero, so a caller that must tell null from zero has
// to test the value itself first.
vb::Currency currency_of(const db::Value& value) {
  if (value.is_null() || value.is_empty()) return {};
  const auto text = Marn_Generic::sql_number_text(value, 4, Marn_Generic::DecimalsRule::KeepAll);
  if (!text) return {};
  return vb::Currency::parse(*text).value_or(vb::Currency{});
}

vb::Currency cut_to_two(vb::Currency value) {
  return vb::Currency::from_raw(value.raw() / 100 * 100);
}

std::string shown(vb::Currency value, const char* format) {
  return *format ? vb::Format(db::Value(value), format) : value.to_string();
}

// The cut comes before the formatting, so a TwoDecimals value of 1.239 under "#,##0.000" shows
// 1.23 with a zero as its third decimal. The box then holds the cut number, and that is what
// number_value reads back.
void show_number(ui::TextBox& field, const db::Value& value, Rule rule, const char* format) {
  vb::Currency number = currency_of(value);
  if (rule == Rule::TwoDecimals) number = cut_to_two(number);
  field.SetText(shown(number, format));
}

// Text that cannot be read as a number gives zero, not null, so number columns are always written
// with a value.
db::Value number_value(const ui::TextBox& field) {
  return db::Value(vb::Currency::parse(amount_text(field)).value_or(vb::Currency{}));
}

// List rules of the load.
void select_first_code(ui::ComboBox& list, const db::Value& value, int n) {
  // The old selection goes first, so a blank code or one without a match ends at -1, which is the
  // state that remember in fill_card_from looks for. The code is trimmed but the entry's first n
  // characters are not, so a code shorter than n does not match an entry padded with blanks. With
  // n = 2, "06" selects the first entry that begins with "06".
  list.SetListIndex(-1);
  const std::string code = trim_text(value);
  if (code.empty()) return;
  for (int i = 0; i < list.ListCount(); ++i) {
    if (list.List(i).substr(0, n) == code) {
      list.SetListIndex(i);
      return;
    }
  }
}

// Whether the list keeps its codes with the entries rather than in their texts.
bool keyed_list(const ui::ComboBox& list) {
  for (int i = 0; i < list.ListCount(); ++i) {
    if (!ui::key_of(list, i).empty()) return true;
  }
  return false;
}

// The length test is needed because the subtraction is unsigned: with a text shorter than n it
// would wrap to a huge position and substr would throw.
std::string tail(const std::string& text, int n) {
  return text.size() <= static_cast<std::size_t>(n) ? text : text.substr(text.size() - n);
}

// Unlike select_first_code, this leaves the selection alone when nothing matches, so callers set
// the fallback before the call. An entry's own key is compared if it has one, otherwise the
// trimmed last n characters of its text. A from of 1 keeps the first entry out of the search.
void select_last_code(ui::ComboBox& list, const db::Value& value, int n, int from = 0) {
  const std::string code = trim_text(value);
  if (code.empty()) return;
  for (int i = from; i < list.ListCount(); ++i) {
    const std::string& key = ui::key_of(list, i);
    if ((key.empty() ? trim_copy(tail(list.List(i), n)) : trim_copy(key)) == code) {
      list.SetListIndex(i);
      return;
    }
  }
}

// The reverse of select_first_code: the code is the start of the selected entry's text. It is not
// trimmed, and no selection gives an empty string.
std::string first_chars(const ui::ComboBox& list, int n) {
  return list.ListIndex() < 0 ? std::string() : list.List(list.ListIndex()).substr(0, n);
}

std::string date_time_text(const db::Value& value) {
  if (value.is_null() || value.is_empty()) return {};
  return vb::Format(value, "dd/mm/yyyy hh:mm:ss");
}

}  // namespace

// A text made only of blanks, tabs and line ends comes back empty, so the callers' empty tests
// also cover blank input.
std::string trim_copy(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string trim_text(const db::Value& value) {
  if (value.is_null() || value.is_empty()) return {};
  return trim_copy(value.text_or_empty());
}

// Accepts the spellings a true value can arrive in, with -1 being Visual Basic's True. Whatever is
// not listed counts as false, including null, "2" and "TRUE".
bool flag_of(const db::Value& value) {
  if (value.is_null() || value.is_empty()) return false;
  const std::string text = trim_text(value);
  return text == "1" || text == "-1" || text == "True" || text == "true" || text == "t";
}

// A column missing from the row reads as null, so a row that carries fewer columns loads like one
// with nulls there.
db::Value value_of(const ProductRow& row, const std::string& column) {
  const auto found = row.find(column);
  return found == row.end() ? db::Value::null() : found->second;
}

// The reverse of select_last_code, and n must be the same number on both sides. The entry's key
// wins; without one, the code is the trimmed tail of the text, so with n = 10 an entry ending in
// eight blanks and "42" gives "42". The name before the code must stay outside those n characters,
// or it would become part of the code.
std::string last_key(const ui::ComboBox& list, int n) {
  const int index = list.ListIndex();
  if (index < 0) return {};
  const std::string key = ui::selected_key(list);
  if (!key.empty()) return trim_copy(key);
  // The first entry of a keyed list without a key of its own ("<NÃO UTILIZAR>", the blank
  // line) stands for no choice: its text is no code.
  if (index == 0 && keyed_list(list)) return {};
  return trim_copy(tail(list.List(index), n));
}

// Turns an amount as shown, separators included, into number text that Currency::parse is then
// given. Unreadable text becomes "0", so callers always have something to parse.
std::string amount_text_of(const std::string& shown_text) {
  const auto text =
      Marn_Generic::sql_number_text(db::Value(shown_text), 4, Marn_Generic::DecimalsRule::KeepAll);
  return text.value_or("0");
}

std::string amount_text(const ui::TextBox& field) { return amount_text_of(field.Text()); }

// Gives the same cut as two_decimals, but as a number for arithmetic; a box with 12.349 yields
// 12.34 here and "12.34" there.
double cut_two(const ui::TextBox& field) {
  return cut_to_two(vb::Currency::parse(amount_text(field)).value_or(vb::Currency{})).to_double();
}

std::string two_decimals(const ui::TextBox& field) {
  return cut_to_two(vb::Currency::parse(amount_text(field)).value_or(vb::Currency{})).to_fixed(2);
}

// Produces the same form as two_decimals, so a stored amount and a box can be compared as text:
// 7.999 and 7.99 both give "7.99".
std::string two_decimals_of(const db::Value& value) {
  return cut_to_two(currency_of(value)).to_fixed(2);
}

// Clearing first lets the function run again on a filled list without doubling the entries.
void fill_history_use_list(ui::ComboBox& list) {
  list.Clear();
  for (const std::string& entry : fiscal_history_usage_entries()) list.AddItem(entry);
}

// The lists must be filled before this runs, because codes are matched against their entries; with
// an empty list, the codes checked by remember would all be recorded as unmatched and block the
// save.
void fill_card_from(frmProduct_New& f, const ProductRow& row) {
  // Codes remembered for the product shown before would otherwise refuse the save of this one.
  f.unmatched_codes.clear();
  auto v = [&](const char* column) { return value_of(row, column); };
  // A stored code that no item holds is remembered, so the save reports it instead of
  // writing the list's empty selection over it.
  auto remember = [&](ui::ComboBox& list, const char* column, const char* caption) {
    // Has to run directly after the list's own select call, since it judges by the selection that
    // call left. A blank stored code is not recorded: an empty selection is then the right picture
    // of the row.
    if (list.ListIndex() < 0 && !trim_text(v(column)).empty()) {
      f.unmatched_codes.push_back({&list, caption, trim_text(v(column))});
    }
  };
  // Header.
  f.cboSituacao.SetListIndex(-1);
  {
    const std::string type = trim_text(v("prod_type"));
    for (int i = 0; !type.empty() && i < f.cboSituacao.ListCount(); ++i) {
      // Only the last character of the stored type counts, so "02" and "2" both select the entry
      // whose key is "2".
      if (ui::key_of(f.cboSituacao, i) == tail(type, 1)) {
        f.cboSituacao.SetListIndex(i);
        break;
      }
    }
  }
  select_first_code(f.cboSPED_Tipo, v("prod_spti_fkey"), 2);
  remember(f.cboSPED_Tipo, "prod_spti_fkey", "Tipo do Item (SPED Fiscal)");
  f.optCodigo_Manual.SetValue(false);
  f.optCodigo_Padrao.SetValue(false);
  f.cboPadrao.SetListIndex(-1);
  const std::string code = trim_text(v("prod_bar__code"));
  f.txtCodigo.SetText(code);
  f.txtCodigo.SetTag(code);
  // The short code is shown without decimals: 123 appears as "123". A null column shows as "0",
  // while clear_card leaves the box blank.
  f.txtCodigoResumido.SetText(cut_to_two(currency_of(v("prod_codigo_resumido"))).to_fixed(0));
  const bool service = flag_of(v("prod_service"));
  if (service) {
    f.optNatureza_Servico.SetValue(true);
  } else {
    f.optNatureza_Produto.SetValue(true);
  }
  const std::string family = trim_text(v("prod_fal3_fkey"));
  // This box and the next are derived, not stored flags: element 4 is ticked by the family key
  // "01999999" alone, element 1 by the mere presence of a value in prod_prmo_fkey.
  f.chkClass_Produto[4].SetValue(family == "01999999" ? 1 : 0);
  f.chkClass_Produto[1].SetValue(v("prod_prmo_fkey").is_null() ? 0 : 1);
  for (const FlagColumn& flag : kFlags) flag.box(f).SetValue(flag_of(v(flag.column)) ? 1 : 0);

  // The copy box is cleared before the description is set, so the description's change does
  // not overwrite a short name of its own.
  const std::string description = trim_text(v("prod_desc"));
  const std::string alias = trim_text(v("prod_alia"));
  // A short name equal to the first 240 characters of the description counts as a copy, so a
  // 250-character description does not clear the box just because its alias was cut. The part is
  // trimmed again because the cut can fall right after a blank. When they agree the box keeps the
  // state it had; nothing here ticks it.
  if (f.bNoSyncDescAlias || alias != trim_copy(description.substr(0, 240))) {
    f.chkCopiarDescricao.SetValue(0);
  }
  f.txtDescricao.SetText(description);
  f.txtFantasia.SetText(alias);
  for (const FieldColumn& field : kFields) {
    ui::TextBox& box = f.*(field.field);
    if (field.load == Rule::Text || field.load == Rule::TextTrimmed) {
      box.SetText(trim_text(v(field.column)));
    } else {
      show_number(box, v(field.column), field.load, field.format);
    }
  }
  // The copies repeat the formatted text of the two boxes, so they can only be taken after the
  // loop has filled those.
  f.txtQtde_Minima_Copia.SetText(f.txtQtde_Minima.Text());
  f.txtQtde_Maxima_Copia.SetText(f.txtQtde_Maxima.Text());
  f.txtBase_ICMS_Change();
  // The stored key is a two-character company prefix followed by the code the user sees:
  // "01000123" gives the code "000123", while the field's key keeps the whole. A key of two
  // characters or fewer leaves the code empty and raises no lookup. The maker below works the same
  // way, and lookup_key in read_card_values joins the parts again.
  f.perFamily.SetCode(family.size() > 2 ? family.substr(2) : std::string());
  f.perFamily.SetKey(family);
  if (!f.perFamily.Code().empty()) f.perFamily.RaiseLookup(ui::kLookupCode);
  const std::string maker = trim_text(v("prod_fact_fkey"));
  f.perFabricante.SetCode(maker.size() > 2 ? maker.substr(2) : std::string());
  f.perFabricante.SetKey(maker);
  if (!f.perFabricante.Code().empty()) f.perFabricante.RaiseLookup(ui::kLookupCode);
  Voq_Proc::SetMaskText(f.mskNCM, trim_text(v("prod_fisc_clas")));
  // Filling the mask from code does not move the focus, so the handler for leaving the field is
  // called by hand.
  f.mskNCM_LostFocus();

  select_first_code(f.cboSituacao_Trib_A, v("prod_trib_situ_a"), 1);
  remember(f.cboSituacao_Trib_A, "prod_trib_situ_a", "Origem");
  select_first_code(f.cboSituacao_Trib_B, v("prod_trib_situ"), 2);
  remember(f.cboSituacao_Trib_B, "prod_trib_situ", "Situação Tributária");
  // The first entry stands for no code, and the save writes null for it. It is selected up front
  // and stays when the column is blank; with a code present, select_first_code drops it, so an
  // unknown code ends at -1 and is remembered.
  f.cboCSON.SetListIndex(f.cboCSON.ListCount() > 0 ? 0 : -1);
  if (!trim_text(v("prod_cson_fkey")).empty()) {
    select_first_code(f.cboCSON, v("prod_cson_fkey"), 3);
    remember(f.cboCSON, "prod_cson_fkey", "CSOSN");
  }
  f.cboTipo_Produto.SetListIndex(f.cboTipo_Produto.ListCount() > 0 ? 0 : -1);
  if (!v("prod_tipr_fkey").is_null()) {
    select_first_code(f.cboTipo_Produto, v("prod_tipr_fkey"), 5);
    remember(f.cboTipo_Produto, "prod_tipr_fkey", "Tipo de Produto");
  }
  f.cboUnidade.SetListIndex(-1);
  {
    const std::string unit = trim_text(v("prod_unit"));
    for (int i = 0; !unit.empty() && i < f.cboUnidade.ListCount(); ++i) {
      const std::string& item = f.cboUnidade.List(i);
      // The unit is whatever stands before the first dash, trimmed: "UN  - UNIDADE" gives "UN".
      // Without a dash, find returns npos and substr takes the whole entry. The save cuts the
      // entry in the same way, and the two must stay alike.
      if (trim_copy(item.substr(0, item.find('-'))) == unit) {
        f.cboUnidade.SetListIndex(i);
        break;
      }
    }
    remember(f.cboUnidade, "prod_unit", "Unidade");
  }
  select_first_code(f.cboCST_PIS, v("prod_cstp_fkey"), 2);
  remember(f.cboCST_PIS, "prod_cstp_fkey", "CST PIS");
  select_first_code(f.cboCST_COFINS, v("prod_cstc_fkey"), 2);
  remember(f.cboCST_COFINS, "prod_cstc_fkey", "CST COFINS");
  f.cboCST_IPI.SetListIndex(f.cboCST_IPI.ListCount() > 0 ? 0 : -1);
  if (!trim_text(v("prod_csti_fkey")).empty()) {
    select_first_code(f.cboCST_IPI, v("prod_csti_fkey"), 2);
    if (f.cboCST_IPI.ListIndex() < 0) f.cboCST_IPI.SetListIndex(0);
  }
  f.cboCENQU_IPI.SetListIndex(f.cboCENQU_IPI.ListCount() > 0 ? 0 : -1);
  if (!trim_text(v("prod_spcei_id")).empty()) {
    select_first_code(f.cboCENQU_IPI, v("prod_spcei_id"), 3);
    if (f.cboCENQU_IPI.ListIndex() < 0 && f.cboCENQU_IPI.ListCount() > 0) {
      f.cboCENQU_IPI.SetListIndex(0);
    }
  }
  // Unlike family and maker, this code carries no company prefix, so code and key are the same
  // text.
  const std::string service_list = trim_text(v("prod_lisv_fkey"));
  if (service_list.empty()) {
    f.perLista_Servico.ClearField();
  } else {
    f.perLista_Servico.SetCode(service_list);
    f.perLista_Servico.SetKey(service_list);
    f.perLista_Servico.RaiseLookup(ui::kLookupCode);
  }
  // Only ">" selects the overlap option; a null or any other text falls to the sum. The save
  // writes ">" and "+" back.
  if (trim_text(v("prod_lead_time_parcial_tipo")) == ">") {
    f.optLead_Sobrepoe.SetValue(true);
  } else {
    f.optLead_Soma.SetValue(true);
  }
  // select_last_code does not clear the list, so without this line a blank or unknown code would
  // leave the agent of the product shown before. The same goes for cboGrade below.
  f.cboAgenteExtintor.SetListIndex(-1);
  select_last_code(f.cboAgenteExtintor, v("prod_tage_fkey"), 20);
  remember(f.cboAgenteExtintor, "prod_tage_fkey", "Agente Extintor");
  if (!select_fuel_code(f, trim_text(v("prod_anp")))) {
    // "<NÃO SE APLICA>" stays shown; the save refuses it rather than write NULL over the code.
    f.unmatched_codes.push_back(
        {&f.cboSPED_ANP, "Código do Combustível da ANP", trim_text(v("prod_anp")), 0});
  }
  f.cboDesigner[0].SetText(trim_text(v("prod_designer")));
  f.cboGrade.SetListIndex(-1);
  select_last_code(f.cboGrade, v("prod_progr_id"), 10);
  remember(f.cboGrade, "prod_progr_id", "Grade");
  for (int i = 0; i < 3; ++i) show_number(f.txtCubagem[i], v(kCubage[i]), Rule::TwoDecimals, "");
  f.cboDesigner[1].SetListIndex(f.cboDesigner[1].ListCount() > 0 ? 0 : -1);
  // The search starts at 1 because the save turns the first entry into null, so that entry must
  // never be taken as a match for a stored id. cboFerramenta follows the same rule.
  if (!v("prod_lnprd_id").is_null()) {
    select_last_code(f.cboDesigner[1], v("prod_lnprd_id"), 10, 1);
  }
  f.panData_Criacao.SetCaption(date_time_text(v("prod_regi_date")));
  f.panData_Atualizacao.SetCaption(date_time_text(v("prod_upda_date")));
  f.panUsuario_Atualizacao.SetCaption(trim_text(v("voq_user_desc")));
  f.cboFerramenta.SetListIndex(f.cboFerramenta.ListCount() > 0 ? 0 : -1);
  if (!v("prod_ferra_id").is_null()) select_last_code(f.cboFerramenta, v("prod_ferra_id"), 10, 1);
  const db::Value months = v("prod_demanda_mensal_meses");
  if (!months.is_null()) {
    const std::string text = trim_text(months);
    for (int i = 0; i < f.cboDemanda_Meses.ListCount(); ++i) {
      if (f.cboDemanda_Meses.List(i) == text) f.cboDemanda_Meses.SetListIndex(i);
    }
  }
  const db::Value demand_day = v("prod_demanda_mensal_ult_updt");
  // A null date means the demand was never worked out, and the caption says so; clear_card sets
  // the same text for a new product.
  f.panDemanda_Data.SetCaption(demand_day.is_null() ? "Nunca Calculou"
                                                    : date_time_text(demand_day));
}

// sCurrentKey must already be the key of the product in the row, because the two parameter loads
// work from that key and not from the row.
void fill_costs_from(frmProduct_New& f, const ProductRow& row) {
  // Takes a std::string, unlike its twin in fill_card_from, because the numbered mark-up and price
  // columns are built at run time.
  auto v = [&](const std::string& column) { return value_of(row, column); };
  if (f.cboFormulaCR.ListCount() > 0) f.cboFormulaCR.SetListIndex(0);
  f.grd_Formacao_Custo.SetRows(1);
  const std::string currency = trim_text(v("prod_mone_fkey"));
  // The presence of a currency code chooses the cost tab. Without one, tab 0 shows the list price;
  // with one, tab 1 shows the quotation day and the foreign cost, and the list price box is set to
  // zero, which is also what the save would then read from it.
  if (currency.empty()) {
    f.tabCusto.SetTab(0);
    f.Carregar_Parametros_CR(f.sCurrentKey);
    show_number(f.txtPreco_Tabela, v("prod_list_pric"), Rule::TwoDecimals, "#,###,##0.0000");
  } else {
    f.tabCusto.SetTab(1);
    select_first_code(f.cboMoeda, db::Value(currency), 3);
    f.panCotacao_Data.SetCaption(v("prod_moqu_dia_fkey").is_null()
                                     ? std::string()
                                     : vb::Format(v("prod_moqu_dia_fkey"), "dd/mm/yyyy"));
    show_number(f.txtCusto_Moeda_Estrangeira, v("prod_cust_exte"), Rule::AsStored,
                "#,###,##0.0000");
    show_number(f.txtNacionalizacao, v("prod_nacionalizacao"), Rule::AsStored, "");
    f.txtPreco_Tabela.SetText(shown(vb::Currency{}, "#,###,##0.0000"));
  }
  if (f.cboFormulaPV.ListCount() > 0) f.cboFormulaPV.SetListIndex(0);
  f.grd_Formacao_Preco.SetRows(1);
  f.Carregar_Parametros_PV(f.sCurrentKey);
  // fill_card_from also loads this box through kFields. Setting it again after the parameter loads
  // makes the stored cost the last value written here.
  show_number(f.txtCusto_Reposicao, v("prod_buy__pric"), Rule::AsStored, "#,###,##0.0000");
  for (int n = 1; n <= 10; ++n) {
    show_number(f.mark_up(n), v(mark_up_column(n)), Rule::AsStored, "#0.00##");
    // The price follows its mark-up, so the stored price is the last of the pair to be set. Only
    // the first price is cut to two decimals: 10.5678 shows as 10.56 with two zeros in price 1,
    // but keeps all four decimals in price 2.
    show_number(f.sale_price(n), v(price_column(n)), n == 1 ? Rule::TwoDecimals : Rule::AsStored,
                "#,###,##0.0000");
  }
}

// Returns false with the refusal filled, before a single column is added. On success it appends to
// values.columns without emptying it, so the caller should pass a fresh CardValues.
bool read_card_values(frmProduct_New& f, CardValues& values, std::string& refusal) {
  for (const auto& unmatched : f.unmatched_codes) {
    // The code is refused only while the list still stands on its "no choice" index. Choosing
    // another entry is enough to let the save pass; the record itself stays in unmatched_codes
    // until the next load or clear.
    if (unmatched.list->ListIndex() == unmatched.unchosen_index) {
      refusal = "O código \"" + unmatched.code + "\" gravado no campo \"" + unmatched.caption +
                "\" não consta da lista de opções. Selecione uma opção válida antes de salvar.";
      return false;
    }
  }
  ColumnValues& out = values.columns;
  auto put = [&](const std::string& column, db::Value value) {
    out.emplace_back(column, std::move(value));
  };
  // For columns where no choice has to be stored as null and not as an empty text.
  auto text_or_null = [](const std::string& text) {
    return text.empty() ? db::Value::null() : db::Value(text);
  };
  put("prod_desc", db::Value(f.txtDescricao.Text()));
  put("prod_alia", db::Value(f.txtFantasia.Text()));
  put("prod_fisc_clas", db::Value(f.mskNCM.Text()));
  put("prod_designer", db::Value(f.cboDesigner[0].Text()));
  for (const FieldColumn& field : kFields) {
    const ui::TextBox& box = f.*(field.field);
    if (field.load == Rule::Text || field.load == Rule::TextTrimmed) {
      put(field.column, db::Value(field.trim_on_save ? trim_copy(box.Text()) : box.Text()));
    } else {
      put(field.column, number_value(box));
    }
  }
  // A field with a code but no key, such as one typed without a finished lookup, gets its key from
  // the session's company code plus that code. When both are empty the column receives an empty
  // text, not null.
  auto lookup_key = [&](const ui::LookupField& field) {
    if (!field.Key().empty()) return field.Key();
    return field.Code().empty() ? std::string() : Session().CompanyCode + field.Code();
  };
  put("prod_fal3_fkey", db::Value(lookup_key(f.perFamily)));
  put("prod_fact_fkey", db::Value(lookup_key(f.perFabricante)));
  for (const FlagColumn& flag : kFlags)
    put(flag.column, db::Value(flag.box(f).Value() == 1 ? 1 : 0));
  put("prod_list_pric", number_value(f.txtPreco_Tabela));
  for (int n = 1; n <= 10; ++n) {
    put(mark_up_column(n), number_value(f.mark_up(n)));
    put(price_column(n), number_value(f.sale_price(n)));
  }
  for (int i = 0; i < 3; ++i) {
    // The measures are cut on save as well as on load, so a typed 1.239 is stored as 1.23. The
    // TwoDecimals fields of kFields are not cut here: number_value keeps the decimals in the box.
    put(kCubage[i],
        db::Value(cut_to_two(
            vb::Currency::parse(amount_text(f.txtCubagem[i])).value_or(vb::Currency{}))));
  }
  put("prod_cuse_fkey", db::Value(Session().UserKey));
  {
    const int i = f.cboUnidade.ListIndex();
    const std::string item = i < 0 ? std::string() : f.cboUnidade.List(i);
    put("prod_unit", db::Value(trim_copy(item.substr(0, item.find('-')))));
  }
  // The situation's code ("2" active, "4" inactive) is the entry's key, not its text.
  put("prod_type", db::Value(ui::selected_key(f.cboSituacao)));
  put("prod_spti_fkey", db::Value(first_chars(f.cboSPED_Tipo, 2)));
  put("prod_tipr_fkey", f.cboTipo_Produto.ListIndex() <= 0
                            ? db::Value::null()
                            : db::Value(first_chars(f.cboTipo_Produto, 5)));
  // No choice is stored as blanks in the code's own width, two here and one for the origin below,
  // and not as null. The load trims them to nothing, so the lists come back without a selection
  // and without an unmatched code.
  put("prod_trib_situ",
      db::Value(f.cboSituacao_Trib_B.ListIndex() < 0 ? std::string("  ")
                                                     : first_chars(f.cboSituacao_Trib_B, 2)));
  put("prod_trib_situ_a",
      db::Value(f.cboSituacao_Trib_A.ListIndex() < 0 ? std::string(" ")
                                                     : first_chars(f.cboSituacao_Trib_A, 1)));
  put("prod_cson_fkey",
      f.cboCSON.ListIndex() == 0 ? db::Value::null() : db::Value(first_chars(f.cboCSON, 3)));
  put("prod_cstp_fkey", text_or_null(first_chars(f.cboCST_PIS, 2)));
  put("prod_cstc_fkey", text_or_null(first_chars(f.cboCST_COFINS, 2)));
  put("prod_csti_fkey",
      f.cboCST_IPI.ListIndex() <= 0 ? db::Value::null() : db::Value(first_chars(f.cboCST_IPI, 2)));
  put("prod_spcei_id", text_or_null(first_chars(f.cboCENQU_IPI, 3)));
  // The first entry means that no fuel code applies, so it is stored as null, the same as no
  // selection. For the others the code is the first nine characters.
  put("prod_anp", f.cboSPED_ANP.ListIndex() <= 0 ? db::Value::null()
                                                 : db::Value(first_chars(f.cboSPED_ANP, 9)));
  // The code counts only while the field also has a description; a code that shows none is written
  // as null.
  put("prod_lisv_fkey", f.perLista_Servico.Description().empty()
                            ? db::Value::null()
                            : db::Value(f.perLista_Servico.Code()));
  put("prod_cr_prpf_fkey", f.cboFormulaCR.ListIndex() <= 0
                               ? db::Value::null()
                               : text_or_null(last_key(f.cboFormulaCR, 50)));
  put("prod_pv_prpf_fkey", f.cboFormulaPV.ListIndex() <= 0
                               ? db::Value::null()
                               : text_or_null(last_key(f.cboFormulaPV, 50)));
  put("prod_tage_fkey", text_or_null(last_key(f.cboAgenteExtintor, 20)));
  {
    const std::string grade = last_key(f.cboGrade, 10);
    // std::stol throws on text that does not start with a number, so the empty case is taken out
    // first. The entries of these three lists must therefore carry numeric ids.
    put("prod_progr_id", grade.empty() ? db::Value::null() : db::Value(std::stol(grade)));
    const std::string line = last_key(f.cboDesigner[1], 10);
    // Here and for the tool the first entry also means none, so an index of 0 gives null even if
    // that entry has a key.
    put("prod_lnprd_id", f.cboDesigner[1].ListIndex() <= 0 || line.empty()
                             ? db::Value::null()
                             : db::Value(std::stol(line)));
    const std::string tool = last_key(f.cboFerramenta, 10);
    put("prod_ferra_id", f.cboFerramenta.ListIndex() <= 0 || tool.empty()
                             ? db::Value::null()
                             : db::Value(std::stol(tool)));
  }
  // With nothing selected the column is left out of the values altogether, which also keeps
  // std::stol away from an empty text.
  if (f.cboDemanda_Meses.ListIndex() >= 0) {
    put("prod_demanda_mensal_meses", db::Value(std::stol(f.cboDemanda_Meses.Text())));
  }
  if (f.optNatureza_Produto.Value()) put("prod_service", db::Value(0));
  if (f.optNatureza_Servico.Value()) put("prod_service", db::Value(1));
  if (f.optLead_Soma.Value()) put("prod_lead_time_parcial_tipo", db::Value("+"));
  if (f.optLead_Sobrepoe.Value()) put("prod_lead_time_parcial_tipo", db::Value(">"));
  // These two amounts come from panel captions, not boxes, so they go through amount_text_of
  // directly. A caption that is not a number is written as zero.
  put("prod_pre_preco_venda",
      db::Value(vb::Currency::parse(amount_text_of(f.panPre_Preco_Venda.Caption()))
                    .value_or(vb::Currency{})));
  put("prod_pre_custo_reposicao",
      db::Value(vb::Currency::parse(amount_text_of(f.panPre_Custo_Reposicao.Caption()))
                    .value_or(vb::Currency{})));
  // The tag "EXCLUIR" marks a picture for removal. With any other tag the picture's column is not
  // among the values at all.
  if (f.imgFoto[0].Tag() == "EXCLUIR") put("prod_picture_small", db::Value::null());
  if (f.imgFoto[1].Tag() == "EXCLUIR") put("prod_picture_large", db::Value::null());
  put("prod_expo_date", db::Value::null());
  return true;
}

void clear_card(frmProduct_New& f) {
  f.unmatched_codes.clear();
  // Number boxes get a formatted zero, not an empty text, so they look the same as a loaded zero.
  // Boxes that need another starting value are set again further down.
  for (const FieldColumn& field : kFields) {
    ui::TextBox& box = f.*(field.field);
    box.SetText(field.load == Rule::Text || field.load == Rule::TextTrimmed
                    ? std::string()
                    : shown(vb::Currency{}, field.format));
  }
  f.txtCodigo.SetText("");
  f.txtCodigo.SetTag("");
  f.txtCodigoResumido.SetText("");
  f.txtDescricao.SetText("");
  f.txtFantasia.SetText("");
  // A new product's short name follows its description unless the company keeps them apart.
  if (!f.bNoSyncDescAlias) f.chkCopiarDescricao.SetValue(1);
  // Replaces the zero the loop has just put there, so it has to come after it. The change handler
  // is then called for the new base.
  f.txtBase_ICMS.SetText("100");
  f.txtBase_ICMS_Change();
  f.txtQtde_Minima_Copia.SetText(f.txtQtde_Minima.Text());
  f.txtQtde_Maxima_Copia.SetText(f.txtQtde_Maxima.Text());
  for (auto& measure : f.txtCubagem) measure.SetText("0");
  f.txtPreco_Tabela.SetText(shown(vb::Currency{}, "#,###,##0.0000"));
  f.txtCusto_Moeda_Estrangeira.SetText(shown(vb::Currency{}, "#,###,##0.0000"));
  f.txtNacionalizacao.SetText("0");
  for (int n = 1; n <= 10; ++n) {
    // Each mark-up starts from its own setting, number 3 from "CAD_PROD_DEFA_MK_3". A setting that
    // is not a number gives zero, and up to four decimals are kept.
    const std::string setting = Marn_Generic::GetSetting("CAD_PROD_DEFA_MK_" + std::to_string(n));
    const auto mark_up =
        Marn_Generic::sql_number_text(db::Value(setting), 4, Marn_Generic::DecimalsRule::KeepAll);
    f.mark_up(n).SetText(
        shown(vb::Currency::parse(mark_up.value_or("0")).value_or(vb::Currency{}), "#0.00##"));
    f.sale_price(n).SetText(shown(vb::Currency{}, "#,###,##0.0000"));
    f.sync_box(n).SetValue(1);
  }
  // The whole arrays are cleared because kFlags does not reach elements 1 and 4; the kFlags loop
  // below then covers the single boxes.
  for (auto& box : f.chkClass_Produto) box.SetValue(0);
  for (auto& box : f.chkClass_Fabricado_Comprado) box.SetValue(0);
  for (const FlagColumn& flag : kFlags) flag.box(f).SetValue(0);
  f.perFamily.ClearField();
  f.perFabricante.ClearField();
  f.perLista_Servico.ClearField();
  Voq_Proc::SetMaskText(f.mskNCM, "");
  f.panNCM.SetCaption("");
  f.ncm_rates_of_.clear();
  // The IPI framing code is cleared too: its first entry is a real code (books), which a
  // product shown before or a new one must not take unasked.
  for (ui::ComboBox* list : {&f.cboSituacao_Trib_A, &f.cboSituacao_Trib_B, &f.cboCST_PIS,
                             &f.cboCST_COFINS, &f.cboUnidade, &f.cboSPED_Tipo, &f.cboAgenteExtintor,
                             &f.cboGrade, &f.cboMoeda, &f.cboCENQU_IPI}) {
    // In these lists even the first entry may be a real code, so a new card starts with nothing
    // selected.
    list->SetListIndex(-1);
  }
  // These are the lists whose first entry read_card_values stores as null, so selecting it is the
  // same as choosing nothing. An empty list has no entry 0 and gets -1.
  for (ui::ComboBox* list : {&f.cboCSON, &f.cboCST_IPI, &f.cboTipo_Produto, &f.cboSPED_ANP,
                             &f.cboFormulaCR, &f.cboFormulaPV, &f.cboFerramenta}) {
    list->SetListIndex(list->ListCount() > 0 ? 0 : -1);
  }
  // A new product takes the active situation.
  f.cboSituacao.SetListIndex(f.cboSituacao.ListCount() > 0 ? 0 : -1);
  f.cboDesigner[0].SetText("");
  f.cboDesigner[1].SetListIndex(f.cboDesigner[1].ListCount() > 0 ? 0 : -1);
  f.optNatureza_Produto.SetValue(true);
  f.optLead_Soma.SetValue(true);
  f.tabCusto.SetTab(0);
  f.grd_Formacao_Custo.SetRows(1);
  f.grd_Formacao_Preco.SetRows(1);
  f.panPre_Custo_Reposicao.SetCaption("");
  f.panPre_Preco_Venda.SetCaption("");
  f.panCotacao_Data.SetCaption("");
  f.panCotacao_Valor.SetCaption("");
  f.panData_Criacao.SetCaption("");
  f.panData_Atualizacao.SetCaption("");
  f.panUsuario_Atualizacao.SetCaption("");
  f.panDemanda_Data.SetCaption("Nunca Calculou");
  // An "EXCLUIR" left from the product shown before would make the next save set this product's
  // picture to null.
  for (auto& picture : f.imgFoto) picture.SetTag("");
  f.lvwHistorico.ClearItems();
  f.lvwMascara_Cliente.ClearItems();
  f.lvwMascara_Fornecedor.ClearItems();
  f.lvwProduto_Similar.ClearItems();
  f.lvwAnexos.ClearItems();
  f.trvFicha.Clear();
  f.rptFicha.Records().DeleteAll();
  f.rptFicha.Populate();
  f.Setup_Quotation_Grid();
  f.Setup_Customer_Price_Grid();
  f.Clear_History();
  // The change marks are reset last, so that nothing set off by the clearing above is left counted
  // as an edit by the user.
  f.bFiscalHistoriesChanged = false;
  f.bCustomerCodesChanged = false;
  f.bSupplierCodesChanged = false;
  f.bSimilarProductsChanged = false;
  f.bServicePricesChanged = false;
}

// Text boxes, lists and lookup fields are locked, which keeps their contents readable; check boxes
// and options are disabled instead, so the flag is inverted for them.
void lock_card_fields(frmProduct_New& f, bool locked) {
  for (const FieldColumn& field : kFields) (f.*(field.field)).SetLocked(locked);
  for (ui::TextBox* box :
       {&f.txtDescricao, &f.txtFantasia, &f.txtPreco_Tabela, &f.txtCusto_Moeda_Estrangeira,
        &f.txtNacionalizacao, &f.txtQtde_Minima_Copia, &f.txtQtde_Maxima_Copia}) {
    box->SetLocked(locked);
  }
  for (int n = 1; n <= 10; ++n) {
    f.mark_up(n).SetLocked(locked);
    f.sale_price(n).SetLocked(locked);
  }
  for (auto& measure : f.txtCubagem) measure.SetLocked(locked);
  f.txtCodigo.SetLocked(locked);
  for (ui::ComboBox* list :
       {&f.cboSituacao, &f.cboSPED_Tipo, &f.cboSituacao_Trib_A, &f.cboSituacao_Trib_B, &f.cboCSON,
        &f.cboUnidade, &f.cboTipo_Produto, &f.cboCST_PIS, &f.cboCST_COFINS, &f.cboCST_IPI,
        &f.cboCENQU_IPI, &f.cboSPED_ANP, &f.cboAgenteExtintor, &f.cboGrade, &f.cboFerramenta,
        &f.cboFormulaCR, &f.cboFormulaPV, &f.cboMoeda, &f.cboDemanda_Meses}) {
    list->SetLocked(locked);
  }
  for (auto& list : f.cboDesigner) list.SetLocked(locked);
  f.perFamily.SetLocked(locked);
  f.perFabricante.SetLocked(locked);
  f.perLista_Servico.SetLocked(locked);
  // "Composto" and "Descartável" only show loaded facts.
  for (int i : {0, 2, 3, 5}) f.chkClass_Produto[i].SetEnabled(!locked);
  // Set to false regardless of the argument, so unlocking the card does not open these two.
  f.chkClass_Produto[1].SetEnabled(false);
  f.chkClass_Produto[4].SetEnabled(false);
  for (auto& box : f.chkClass_Fabricado_Comprado) box.SetEnabled(!locked);
  for (ui::CheckBox* box : {&f.chkIgnorar_Reposicao, &f.chkNF_Separada, &f.chkLoja_Virtual_Enviar,
                            &f.chkCopiarDescricao}) {
    box->SetEnabled(!locked);
  }
  f.optNatureza_Produto.SetEnabled(!locked);
  f.optNatureza_Servico.SetEnabled(!locked);
  f.optLead_Soma.SetEnabled(!locked);
  f.optLead_Sobrepoe.SetEnabled(!locked);
}

// Expects a card that clear_card has just emptied. A setting that is missing or matches no entry
// mostly leaves the control as it stands, so on a filled card the old product's values would
// remain.
void apply_new_product_defaults(frmProduct_New& f) {
  // What a missing setting leaves: nothing chosen, the IPI list's first entry ("<ITEM NÃO
  // SUJEITO AO IPI>"), or the framing code as the clear left it (none).
  enum class WhenEmpty { NoChoice, FirstEntry, Unchanged };
  // The number of characters says how much of the entry's start is its code. The setting is
  // compared whole, so a value longer than that never matches.
  struct ListDefault {
    const char* setting;
    ui::ComboBox* list;
    int chars;
    WhenEmpty when_empty;
  };
  const ListDefault lists[] = {
      {"CAD_PROD_DEFA_CST_ICMS_A", &f.cboSituacao_Trib_A, 1, WhenEmpty::NoChoice},
      {"CAD_PROD_DEFA_CST_ICMS_B", &f.cboSituacao_Trib_B, 2, WhenEmpty::NoChoice},
      {"CAD_PROD_DEFA_CSON", &f.cboCSON, 3, WhenEmpty::NoChoice},
      {"CAD_PROD_DEFA_CST_IPI", &f.cboCST_IPI, 2, WhenEmpty::FirstEntry},
      {"CAD_PROD_DEFA_CST_PIS", &f.cboCST_PIS, 2, WhenEmpty::NoChoice},
      {"CAD_PROD_DEFA_CST_COFINS", &f.cboCST_COFINS, 2, WhenEmpty::NoChoice},
      {"CAD_PROD_DEFA_UN", &f.cboUnidade, 3, WhenEmpty::NoChoice},
      {"CAD_PROD_DEFA_SPED", &f.cboSPED_Tipo, 2, WhenEmpty::NoChoice},
      {"CAD_PROD_DEFA_CENQU_IPI", &f.cboCENQU_IPI, 3, WhenEmpty::Unchanged},
  };
  for (const ListDefault& d : lists) {
    const std::string value = Marn_Generic::GetSetting(d.setting);
    if (value.empty()) {
      // FirstEntry is the only case that acts. The other two leave the list exactly as the clear
      // left it.
      if (d.when_empty == WhenEmpty::FirstEntry && d.list->ListCount() > 0) {
        d.list->SetListIndex(0);
      }
      continue;
    }
    // The unit's code is compared trimmed, so "UN" matches the entry "UN  - UNIDADE".
    const bool trimmed = d.list == &f.cboUnidade;
    for (int i = 0; i < d.list->ListCount(); ++i) {
      // For the unit, three characters of "UN  - UNIDADE" are "UN" and a blank, and the trim below
      // makes them "UN". Other lists are compared with their blanks kept.
      std::string head = d.list->List(i).substr(0, static_cast<std::size_t>(d.chars));
      if (trimmed) head = trim_copy(head);
      if (head == value) {
        d.list->SetListIndex(i);
        break;
      }
    }
  }
  // The rates take the settings' texts. A missing rate keeps the cleared 0, and the ICMS base
  // its 100 unless a base above zero is set: an empty or zero base would silently take the
  // ICMS off every new product (the settings are installed holding 0).
  const std::pair<const char*, ui::TextBox*> rates[] = {
      {"CAD_PROD_DEFA_ALIQ_ICMS", &f.txtAliquota_ICMS},
      {"CAD_PROD_DEFA_ALIQ_IPI", &f.txtAliquota_IPI},
      {"CAD_PROD_DEFA_ALIQ_PIS", &f.txtAliquota_PIS},
      {"CAD_PROD_DEFA_ALIQ_COFINS", &f.txtAliquota_COFINS},
  };
  for (const auto& [setting, field] : rates) {
    const std::string value = Marn_Generic::GetSetting(setting);
    // The setting's text goes into the box unformatted; it is read as a number only when the card
    // is saved.
    if (!value.empty()) field->SetText(value);
  }
  const std::string base = Marn_Generic::GetSetting("CAD_PROD_DEFA_ALIQ_BASE_ICMS");
  // The test uses the parsed amount, so a zero in any spelling or an unreadable text keeps the
  // 100. The box itself receives the setting's own text.
  if (vb::Currency::parse(amount_text_of(base)).value_or(vb::Currency{}) > vb::Currency{}) {
    f.txtBase_ICMS.SetText(base);
  }
  // Called whether or not the base was replaced, so the handler also runs for the 100 that stays.
  f.txtBase_ICMS_Change();
}

// Blocks until the dialog closes. Cancelling and confirming a text of only blanks both give
// nullopt, so a returned description is never empty and is already trimmed.
std::optional<std::string> ask_change_description() {
  frmMemo memo;
  memo.SetCaption("Log Descritivo - Descreva a alteração realizada no cadastro.");
  memo.ShowModal();
  const std::string text = trim_copy(memo.txtMemo.Text());
  if (!memo.Sucess() || text.empty()) return std::nullopt;
  return text;
}

}  // namespace products::product_form
