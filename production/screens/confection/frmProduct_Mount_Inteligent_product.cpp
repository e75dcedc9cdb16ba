// The intelligent assembly form's product: its grade, descriptions, code and fiscal defaults
// composed from the attributes, the copy and load of a product, its checks and its save.

#include <algorithm>
#include <cmath>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/interop/Cls_Interop.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/frmGeneric_Report.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/checks/mod_OP.h"
#include "production/confection/confection_store.h"
#include "production/confection/confection_text.h"
#include "production/confection/intelligent_sheet_store.h"
#include "production/orders/Cls_OP.h"
#include "production/screens/checks/mod_OP_screen.h"
#include "production/screens/confection/compose_controls.h"
#include "production/screens/confection/frmProduct_Mount_Inteligent.h"
#include "production/screens/confection/frmProduct_Mount_Inteligent_parts.h"
#include "production/screens/reservation/frmEmpenhos.h"
#include "products/screens/attributes/frmProduct_Atributes.h"
#include "products/screens/form/product_form_commands.h"
#include "security/rights/Cls_Security.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/quarantine/quarantine.h"

namespace production::confection {

namespace is = intelligent;
using namespace mount_parts;

// Rebuilds the component list from the chosen attribute values, then the texts, code and fiscal
// fields derived from them. The order matters: compose_descriptions records the valve type's value
// in valve_type_value_, and apply_fiscal_defaults reads it, so the fiscal step must come after the
// descriptions.
void frmProduct_Mount_Inteligent::cmdGerarGrade_Click() {
  if (message("Gerar Grade",
              "Confirma definição do grid de produtos conforme especificação do código "
              "inteligente? ATENÇÃO: A definição atual será perdida.",
              Voq_Proc::kTaskYesNo) == kTaskNo)
    return;
  ui::BusyPointer busy;
  // The restrictions are checked before the grid is reset, so a refused combination leaves the
  // present component list as it was.
  if (!Verificar_Restricoes()) return;
  Configurar_Grid_Itens();
  // Puts the group cell of each attribute row back to dark red before the search, so colours left
  // by an earlier run don't survive. The colour calls act on the current cell, which is why the
  // row and column are set first.
  for (int row = 1; row < gridAtt.Rows(); ++row) {
    gridAtt.SetRow(row);
    gridAtt.SetCol(kGrupo);
    if (gridAtt.CellForeColor() != kDarkRed) gridAtt.SetCellForeColor(kDarkRed);
  }
  for (const std::string& group : is::group_keys(Session().Connection()))
    Localizar_Componentes(group);
  // The totals are taken once, after the last group has been searched, because VoqSave later reads
  // them back from the two total captions.
  Calcular_Totais();
  compose_descriptions();
  compose_short_description();
  compose_code();
  apply_fiscal_defaults();
}

// Empties the component list only; the chosen attributes, the descriptions and the product code
// stay. The totals are recalculated so the captions don't keep the sums of the discarded rows.
void frmProduct_Mount_Inteligent::cmdLimparGrade_Click() {
  if (message("Limpar Grade", "Confirma o descarte da definição atual?", Voq_Proc::kTaskYesNo) !=
      Voq_Proc::kTaskYes)
    return;
  Configurar_Grid_Itens();
  Calcular_Totais();
}

// Builds the technical description in Portuguese, English and Spanish, one line per attribute in
// the stored description order. Index l is the language throughout: 0 Portuguese, 1 English, 2
// Spanish. A first pass measures the names so the colons line up, a second gathers texts that
// belong on another attribute's line, and a third writes the lines.
void frmProduct_Mount_Inteligent::compose_descriptions() {
  db::Connection& conn = Session().Connection();
  // Finds the first grid row holding a definition, or -1 when the grid has none. Row 0 is the
  // header, so the search starts at 1.
  const auto row_of = [&](const std::string& key) {
    for (int row = 1; row < gridAtt.Rows(); ++row)
      if (gridAtt.TextMatrix(row, kDef) == key) return row;
    return -1;
  };
  // The short descriptions of four attributes make up the extra type line below. They are kept by
  // role, so the line reads connection, valve type, manufacturing, fourth part, whatever order the
  // grid has them in.
  std::string type_parts[4];
  for (int row = 1; row < gridAtt.Rows(); ++row) {
    const std::string d = gridAtt.TextMatrix(row, kDef);
    const int part = is_key(d, kConnection)      ? 0
                     : is_key(d, kValveType)     ? 1
                     : is_key(d, kManufacturing) ? 2
                     : is_key(d, kFourthPart)    ? 3
                                                 : -1;
    if (part >= 0) type_parts[part] = trimmed(gridAtt, row, kDescShort);
  }
  const std::vector<is::OrderedDefinition> list =
      is::ordered_definitions(conn, is::Order::Description);
  static constexpr int kText[] = {kDescPt, kDescEn, kDescEs};
  static constexpr int kName[] = {kNamePt, kNameEn, kNameEs};
  long width[3] = {0, 0, 0};
  // Finds the widest attribute name in each language, counting only names that will be printed:
  // the definition shows its name and the row has text in that language. With names of 5 and 7
  // characters the width is 7, so the shorter one gets two blanks before its " : ".
  for (const is::OrderedDefinition& d : list) {
    const int row = row_of(d.key);
    if (row < 0 || !d.show_name) continue;
    for (int l = 0; l < 3; ++l)
      if (!trimmed(gridAtt, row, kText[l]).empty())
        width[l] = std::max(width[l], vb::Len(trimmed(gridAtt, row, kName[l])));
  }
  // The groove text is printed on the connection's line and the actuator complement on the
  // actuator's. Both are gathered before any line is written, since their rows may come after the
  // line that needs them.
  std::string groove[3], complement[3];
  for (int row = 1; row < gridAtt.Rows(); ++row)
    for (int l = 0; l < 3; ++l) {
      const std::string text = trimmed(gridAtt, row, kText[l]);
      if (text.empty()) continue;
      if (is_key(gridAtt.TextMatrix(row, kDef), kGroove)) groove[l] = text;
      if (is_key(gridAtt.TextMatrix(row, kDef), kActuatorComplement)) complement[l] = text;
    }
  std::string out[3];
  // Cleared first so a value from an earlier run can't remain. When it stays blank,
  // apply_fiscal_defaults resets the fiscal fields instead of looking up defaults.
  valve_type_value_.clear();
  for (const is::OrderedDefinition& d : list) {
    int row = -1;
    for (int r = 1; r < gridAtt.Rows(); ++r) {
      if (gridAtt.TextMatrix(r, kDef) == d.key) {
        row = r;
        break;
      }
      if (is_key(gridAtt.TextMatrix(r, kDef), kValveType))
        valve_type_value_ = gridAtt.TextMatrix(r, kValue);
    }
    // A definition that is not in the grid is passed over. The groove gets no line of its own
    // because it is joined to the connection's.
    if (row < 0 || is_key(d.key, kGroove)) continue;
    for (int l = 0; l < 3; ++l) {
      const std::string text = trimmed(gridAtt, row, kText[l]);
      if (text.empty()) continue;
      // The line break goes in front of a line and only when text already exists, so the
      // description neither starts nor ends with an empty line. Each language decides this alone,
      // as a text may be missing in just one of them.
      if (!vb::Trim(out[l]).empty()) out[l] += "\r\n";
      if (d.show_name)
        out[l] += pad(Capitalizar_Palavras(trimmed(gridAtt, row, kName[l])), width[l]) + " : ";
      out[l] += text;
      if (is_key(d.key, kConnection)) out[l] += " " + groove[l];
      if (is_key(d.key, kActuator)) out[l] += " " + complement[l];
      // The valve type is followed by a second line joining the four short descriptions. With a
      // width of 7 and parts A, B, C and D, the Portuguese text reads "Tipo", three blanks, " : "
      // and "A B C D". Only English uses "Type"; Portuguese and Spanish share "Tipo".
      if (is_key(d.key, kValveType))
        out[l] += "\r\n" + pad(l == 1 ? "Type" : "Tipo", width[l]) + " : " + type_parts[0] + " " +
                  type_parts[1] + " " + type_parts[2] + " " + type_parts[3];
    }
  }
  txtDesc_Tecn_Pt.SetText(out[0]);
  txtDesc_Tecn_En.SetText(out[1]);
  txtDesc_Tecn_Es.SetText(out[2]);
}

// Composes the invoice description by joining the short fragments in their own stored order, which
// may differ from the order of the technical text. Blank fragments are left out, so they leave no
// double blanks.
void frmProduct_Mount_Inteligent::compose_short_description() {
  std::string text;
  for (const is::OrderedDefinition& d :
       is::ordered_definitions(Session().Connection(), is::Order::Short)) {
    for (int row = 1; row < gridAtt.Rows(); ++row) {
      if (gridAtt.TextMatrix(row, kDef) == d.key) {
        const std::string fragment = trimmed(gridAtt, row, kDescShort);
        if (!fragment.empty()) text += fragment + " ";
        break;
      }
      // One valve type row can be passed in the scans of several definitions, so the prefix is
      // added only while the text doesn't already begin with it. With code B, "Esfera " becomes
      // "Válvula Esfera ", and the next pass finds the first seven characters in place and adds
      // nothing.
      if (is_key(gridAtt.TextMatrix(row, kDef), kValveType)) {
        const std::string code = vb::UCase(gridAtt.TextMatrix(row, kCod));
        if (std::string("BCDEGHIJKLMNPQRSTU").find(code) != std::string::npos &&
            vb::UCase(vb::Left(text, 7)) != "VÁLVULA")
          text = "Válvula " + text;
      }
    }
  }
  // Each fragment brings a blank after it; the trim drops the last one.
  txtNF_Desc.SetText(vb::Trim(text));
}

void frmProduct_Mount_Inteligent::compose_code() {
  std::string code;
  for (const is::OrderedDefinition& d :
       is::ordered_definitions(Session().Connection(), is::Order::Code))
    for (int row = 1; row < gridAtt.Rows(); ++row)
      if (gridAtt.TextMatrix(row, kDef) == d.key) {
        code += trimmed(gridAtt, row, kCod);
        break;
      }
  // The question marks hold the place of the final part. VoqSave hands this caption to the save
  // and then replaces it with the code the save returns.
  panProd_Bar__Code.SetCaption(code + "-?????");
}

// Fills the fiscal fields from the defaults kept for the chosen valve type value. There are three
// cases: a blank value resets the fields, a value without defaults leaves them as they are, and a
// value with defaults overwrites them.
void frmProduct_Mount_Inteligent::apply_fiscal_defaults() {
  const std::optional<is::FiscalDefaults> f =
      vb::Trim(valve_type_value_).empty()
          ? std::nullopt
          : is::fiscal_defaults(Session().Connection(), vb::Trim(valve_type_value_));
  if (vb::Trim(valve_type_value_).empty()) {
    perFamilia.SetCode("");
    perClassFiscal.SetCode("");
    for (ui::ComboBox* c : {&cboSituacao_Trib_A, &cboSituacao_Trib_B, &cboCST_PIS, &cboCST_COFINS})
      c->SetListIndex(-1);
    // The IPI list goes to its first entry rather than to no selection. That entry passes the
    // check in failed_checks and VoqSave stores it as blank.
    cboCST_IPI.SetListIndex(0);
    for (ui::TextBox* t : {&txtPIS, &txtCOFINS, &txtICMS, &txtBaseICMS, &txtIPI, &txtISS})
      t->SetText(plain(0.0));
    return;
  }
  if (!f) return;
  // The first two characters of the stored family are dropped, so "AB123" gives "123"; a value of
  // two characters or fewer gives a blank code. The description is then looked up with the
  // shortened code.
  perFamilia.SetCode(f->family.size() > 2 ? f->family.substr(2) : "");
  perFamilia.SetDescription(describe(Session().Connection(), Register::Family, perFamilia.Code()));
  perClassFiscal.SetCode(f->fiscal_class);
  perClassFiscal.SetDescription(
      describe(Session().Connection(), Register::FiscalClass, f->fiscal_class));
  // Only the first two characters of a list entry are compared. A value that matches no entry
  // leaves the earlier selection standing.
  select_situation(cboSituacao_Trib_B, f->trib_situ);
  select_situation(cboSituacao_Trib_A, f->trib_situ_a);
  select_situation(cboCST_PIS, f->pis);
  select_situation(cboCST_COFINS, f->cofins);
  select_situation(cboCST_IPI, f->ipi, true);
  perLista_Servico.SetCode(f->service_list);
  txtPIS.SetText(plain(f->aliquota_pis));
  txtCOFINS.SetText(plain(f->aliquota_cofins));
  txtICMS.SetText(plain(f->icms));
  txtBaseICMS.SetText(plain(f->base_icms));
  txtIPI.SetText(plain(f->ipi_rate));
  txtISS.SetText(plain(f->iss));
}

// Opening.

bool frmProduct_Mount_Inteligent::VoqLoad(const std::string& sheet, const std::string& product,
                                          bool read_only, const std::string& seli) {
  seli_ = seli;
  // The choice of the retroactive position is offered only for an order item. Its caption carries
  // the moment that copy was registered, or no date when there is no copy or no recorded moment.
  optPosicao_Retroativa.SetVisible(!seli.empty());
  if (!seli.empty()) {
    const std::optional<is::OrderItemSheet> copy =
        is::order_item_sheet(Session().Connection(), seli);
    optPosicao_Retroativa.SetCaption(
        "Posição do Grid em: " +
        (copy && copy->registered ? vb::Format(vb::Variant(*copy->registered), "dd/mm/yyyy hh:nn")
                                  : std::string()));
  }
  read_only_ = read_only;
  Carregar_Atributos_Usados(product);
  Atualizar_Codigo();
  Carregar_Itens(sheet);
  // Runs after the attributes and the code, so the stored product's descriptions and code are the
  // ones left on screen.
  Carregar_Produto(sheet);
  // Read-only opening disables the buttons that save or change the component list. Nothing here
  // enables them again, so the instance should be unloaded before it is used for editing.
  if (read_only)
    for (ui::CommandButton* b :
         {&cmdSalvar, &cmdAdicionarAvulso, &cmdRemoverItem, &cmdLimparGrade, &cmdGerarGrade})
      b->SetEnabled(false);
  // From here on the key decides between creation and alteration: VoqSave and its confirmation
  // take an empty sheet_ as a new product.
  sheet_ = sheet;
  return true;
}

// Takes only the attribute values of the given product; the sheet argument is not used and no
// components are loaded. sheet_ is not set, so on a fresh instance a save creates a new product,
// and clearing seli_ keeps it apart from any order item.
bool frmProduct_Mount_Inteligent::VoqLoad_ToCopy(const std::string&, const std::string& product) {
  seli_.clear();
  Carregar_Atributos_Usados(product);
  Atualizar_Codigo();
  return true;
}

// The finished product.

void frmProduct_Mount_Inteligent::Carregar_Produto(const std::string& sheet) {
  db::Connection& conn = Session().Connection();
  const std::optional<is::LoadedProduct> p =
      vb::Trim(sheet).empty() ? std::nullopt : is::finished_product(conn, sheet);
  // With a blank key or no product found, the fields keep what they show.
  if (!p) return;
  const is::FinishedProduct& f = p->fields;
  txtDesc_Tecn_Pt.SetText(f.technical_pt);
  txtDesc_Tecn_En.SetText(f.technical_en);
  txtDesc_Tecn_Es.SetText(f.technical_es);
  txtNF_Desc.SetText(f.description);
  panProd_Bar__Code.SetCaption(p->code);
  // The search starts at 1 because entry 0 stands for no type, as VoqSave also treats it. The
  // first five characters of an entry are its stored type.
  for (int i = 1; i < cboTipoProduto.ListCount(); ++i)
    if (!f.type.empty() && vb::Left(cboTipoProduto.List(i), 5) == f.type) {
      cboTipoProduto.SetListIndex(i);
      break;
    }
  // The lookup is raised after each code is set, since failed_checks judges these fields by their
  // description and not by their code.
  for (auto [field, code] :
       {std::pair{&perFamilia, f.family}, std::pair{&perClassFiscal, f.fiscal_class},
        std::pair{&perUnidadeMedida, f.unit}}) {
    field->SetCode(code);
    field->RaiseLookup(ui::kLookupCode);
  }
  select_situation(cboSituacao_Trib_B, f.situation);
  select_situation(cboSituacao_Trib_A, f.origin);
  select_situation(cboCST_PIS, f.pis);
  select_situation(cboCST_COFINS, f.cofins);
  select_situation(cboCST_IPI, f.ipi, true);
  perLista_Servico.SetCode(f.service_list);
  // A blank service list raises no lookup; its description is cleared directly so that an earlier
  // one can't be saved with it.
  if (f.service_list.empty())
    perLista_Servico.SetDescription("");
  else
    perLista_Servico.RaiseLookup(ui::kLookupCode);
  txtPIS.SetText(plain(f.pis_rate));
  txtCOFINS.SetText(plain(f.cofins_rate));
  txtICMS.SetText(plain(f.icms));
  txtIPI.SetText(plain(f.ipi_rate));
  txtISS.SetText(plain(f.iss));
  txtBaseICMS.SetText(plain(f.icms_base));
  if (!f.associated.empty()) {
    perProduto_Terceiro.SetCode(f.associated);
    perProduto_Terceiro.RaiseLookup(ui::kLookupCode);
  }
}

// Returns the product keys in grid order, skipping the header row. Repeated and blank keys are
// kept.
std::vector<std::string> frmProduct_Mount_Inteligent::component_keys() const {
  std::vector<std::string> keys;
  for (int row = 1; row < gridProd.Rows(); ++row) keys.push_back(trimmed(gridProd, row, kKey));
  return keys;
}

// Fills the lead-time page from the components; the days the finished product takes.
int frmProduct_Mount_Inteligent::Preencher_Lead_Time() {
  const std::vector<std::string> keys = component_keys();
  // Without components the lead-time page is not touched and the result is zero days.
  if (keys.empty()) return 0;
  double days = 0;
  for (const mod_OP::LeadTimeRow& r :
       mod_OP::Fill_Lead_Time_Grid(keys, rptLead, ChartControl, vb::Trim(txtNF_Desc.Text())))
    days += r.ltf_final;
  // The rows' days are summed as fractions and rounded once at the end, halves upward: 1.25 and
  // 1.25 give 2.5 and so 3, where rounding each row would give 2.
  return static_cast<int>(std::lround(days));
}

// The checks of "&Salvar", in their order; every one runs.
std::vector<std::string> frmProduct_Mount_Inteligent::failed_checks() {
  std::vector<std::string> out;
  const auto check = [&](bool failed, const char* text) {
    if (failed) out.emplace_back(text);
  };
  const auto none = [](const ui::ComboBox& c) { return c.ListIndex() < 0; };
  // The header counts as a row, so fewer than two rows means no component.
  check(gridProd.Rows() < 2,
        "É obrigatório definir ao menos 1 componente da montagem antes de concluir a operação.");
  check(vb::Trim(txtNF_Desc.Text()).empty(),
        "É obrigatório especificar uma DESCRIÇÃO DE NOTA FISCAL para o produto acabado antes de "
        "concluir a operação.");
  // Although worded as a warning, this stops the save like the others, since cmdSalvar_Click gives
  // every text the same level.
  check(vb::Trim(txtDesc_Tecn_Pt.Text()).empty(),
        "ATENÇÃO! Você não especificou nenhuma DESCRIÇÃO TÉCNICA para o produto acabado.");
  // For the family, fiscal class and unit the description is tested, so a typed code that found no
  // record counts as missing.
  check(perFamilia.Description().empty(),
        "É obrigatório definir a FAMÍLIA em que se enquadra o produto acabado antes de concluir a "
        "operação.");
  check(perClassFiscal.Description().empty(),
        "É obrigatório especificar a CLASSIFICAÇÃO FISCAL do produto acabado antes de concluir a "
        "operação.");
  check(perUnidadeMedida.Description().empty(),
        "É obrigatório especificar UNIDADE DE MEDIDA do produto acabado antes de concluir a "
        "operação.");
  check(none(cboSituacao_Trib_A),
        "É obrigatório especificar ORIGEM do produto acabado antes de concluir a operação.");
  check(none(cboSituacao_Trib_B),
        "É obrigatório especificar a CST ICMS do produto acabado antes de concluir a operação.");
  check(none(cboCST_PIS),
        "É obrigatório especificar a CST PIS do produto acabado antes de concluir a operação.");
  check(none(cboCST_COFINS),
        "É obrigatório especificar a CST COFINS do produto acabado antes de concluir a operação.");
  check(none(cboCST_IPI),
        "É obrigatório especificar a CST IPI do produto acabado antes de concluir a operação.");
  // The service list is required only when the ISS rate is above zero.
  check(number_of(txtISS.Text()) > 0 && perLista_Servico.Description().empty(),
        "É obrigatório especificar a LISTA DE SERVIÇO quando houver incidência de iSSQN sobre o "
        "serviço.");
  const auto item = [&](int row) {
    return "[" + trimmed(gridProd, row, kCodigo) + "]-[" + trimmed(gridProd, row, kProduto) + "]";
  };
  // State "2" is the only one accepted for a component. The components below it are examined only
  // when the item itself passes, so one row gives at most one of these two messages.
  for (int row = 1; row < gridProd.Rows(); ++row) {
    const std::string key = trimmed(gridProd, row, kKey);
    if (is::product_state(Session().Connection(), key) != "2")
      out.push_back("O item " + item(row) + " encontra-se inativo, não podendo ser utilizado.");
    else if (!mod_OP::Show_Produtos_Inativos(key))
      out.push_back("Um ou mais componentes abaixo do item " + item(row) +
                    " encontra-se inativo, não podendo ser utilizado.");
  }
  // Each row is compared with all the others in both directions, ignoring case. Two rows with the
  // same key give two messages, one for each row, and three such rows give six.
  for (int i = 1; i < gridProd.Rows(); ++i)
    for (int j = 1; j < gridProd.Rows(); ++j)
      if (j != i && vb::UCase(trimmed(gridProd, j, kKey)) == vb::UCase(trimmed(gridProd, i, kKey)))
        out.push_back("O item " + item(i) + " encontra-se repetido na ficha técnica.");
  return out;
}

// All failed checks are gathered and shown together, and a single one is enough to stop before the
// confirmation. The window is hidden and not unloaded, so the opener can still read Sucess and
// BarCode.
void frmProduct_Mount_Inteligent::cmdSalvar_Click() {
  Cls_Security security;
  for (const std::string& text : failed_checks()) security.AddPendencia(text, 2);
  if (security.CountPendencias() > 0) {
    std::string event;
    security.VerifyPendencias("", "", "", event);
    return;
  }
  if (message("Salvar Estrutura",
              std::string("Confirma ") + (sheet_.empty() ? "criação" : "alteração") +
                  " do produto baseado no código inteligente?",
              Voq_Proc::kTaskYesNo) != Voq_Proc::kTaskYes)
    return;
  if (!VoqSave()) return;
  sucess_ = true;
  Hide();
}

// Copies the screen into one SheetSave and hands it over whole. Returns true only for the Saved
// outcome; the others leave the window open with the user's data.
bool frmProduct_Mount_Inteligent::VoqSave() {
  // Reset at the start so that a refused or failed attempt can't report the success of an earlier
  // one.
  sucess_ = false;
  // The sheet makes or rewrites a product: the right on the product register decides.
  const security::FormRights rights =
      Cls_Security().rights_on_form("frmProduct_New", Session().UserKey);
  // A new sheet needs the right to include products and an existing one the right to edit them.
  if (sheet_.empty() ? !rights.Inclusao : !rights.Edicao) {
    warn(sheet_.empty() ? "Você não tem permissão para incluir produtos."
                        : "Você não tem permissão para alterar produtos.");
    return false;
  }
  ui::BusyPointer busy;
  is::SheetSave s;
  s.sheet = sheet_;
  s.order_item = seli_;
  s.shown_code = vb::Trim(panProd_Bar__Code.Caption());
  for (int row = 1; row < gridProd.Rows(); ++row)
    s.lines.push_back({trimmed(gridProd, row, kKey), money_of_text(gridProd.TextMatrix(row, kQtde)),
                       money_of_text(gridProd.TextMatrix(row, kCusto)),
                       money_of_text(gridProd.TextMatrix(row, kPreco)),
                       gridProd.TextMatrix(row, kObs)});
  is::FinishedProduct& p = s.product;
  p.family = vb::Trim(perFamilia.Code());
  p.description = txtNF_Desc.Text();
  p.technical_pt = txtDesc_Tecn_Pt.Text();
  p.technical_en = txtDesc_Tecn_En.Text();
  p.technical_es = txtDesc_Tecn_Es.Text();
  p.unit = perUnidadeMedida.Code();
  p.fiscal_class = perClassFiscal.Code();
  p.origin = cboSituacao_Trib_A.Text();
  p.situation = cboSituacao_Trib_B.Text();
  p.pis = cboCST_PIS.Text();
  p.cofins = cboCST_COFINS.Text();
  // Entry 0 of the IPI and type lists means nothing chosen, so it is stored as blank and not as
  // its text.
  p.ipi = cboCST_IPI.ListIndex() > 0 ? cboCST_IPI.Text() : "";
  // A service list code without a description is not stored, as it matched no record. The
  // third-party product below follows the same rule.
  p.service_list = perLista_Servico.Description().empty() ? "" : perLista_Servico.Code();
  p.type = cboTipoProduto.ListIndex() > 0 ? vb::Left(cboTipoProduto.Text(), 5) : "";
  // The totals come from the captions, so Calcular_Totais must have run after the last change to
  // the component rows.
  p.cost_total = vb::Currency::from_double(number_of(panCustoTotal.Caption()));
  p.sale_total = vb::Currency::from_double(number_of(panVendaTotal.Caption()));
  p.icms = money_of_text(txtICMS.Text());
  p.ipi_rate = money_of_text(txtIPI.Text());
  p.iss = money_of_text(txtISS.Text());
  p.icms_base = money_of_text(txtBaseICMS.Text());
  p.pis_rate = money_of_text(txtPIS.Text());
  p.cofins_rate = money_of_text(txtCOFINS.Text());
  p.associated = perProduto_Terceiro.Description().empty() ? "" : perProduto_Terceiro.Code();
  // Attributes without a chosen value are sent too, with a blank value.
  for (int row = 1; row < gridAtt.Rows(); ++row)
    s.chosen.push_back({trimmed(gridAtt, row, kDef), trimmed(gridAtt, row, kValue)});
  is::SheetSaved r;
  try {
    // The lead time is worked out inside the try block, so a failure there is reported like a
    // failed save and nothing is stored.
    p.lead_time = Preencher_Lead_Time();
    r = is::save_sheet(Session().Connection(), s);
  } catch (const std::exception&) {
    // Nothing was kept: the sheet shown stays the one a later save rewrites.
    Marn_Generic::HandleError(false, true, Name() + ".VoqSave()");
    return false;
  }
  switch (r.outcome) {
    case is::SheetOutcome::Saved:
      sucess_ = true;
      bar_code_ = r.code;
      panProd_Bar__Code.SetCaption(r.code);
      return true;
    case is::SheetOutcome::NoPrefix:
      warn("O código do produto não foi gerado. Utilize \"Gerar Grade\" antes de salvar.");
      break;
    case is::SheetOutcome::NoFreeCode:
      warn(
          "Não foi possível encontrar um código válido para este produto! Tente novamente e, se "
          "não obtiver sucesso, contacte o suporte técnico.");
      break;
    case is::SheetOutcome::Missing:
      warn("O produto desta ficha técnica não existe mais.");
      break;
  }
  return false;
}

void frmProduct_Mount_Inteligent::cmdCancelar_Click() {
  if (message("Cancelar Montagem", "Confirma cancelamento? Todas as alterações serão descartadas.",
              Voq_Proc::kTaskYesNo) != Voq_Proc::kTaskYes)
    return;
  // Marks the result as not saved before hiding, because the opener reads Sucess once the window
  // closes.
  sucess_ = false;
  Hide();
}

void show_attribute_test() {
  // Drops any instance still registered, so values and disabled buttons from an earlier use don't
  // enter the test.
  Forms().unload<frmProduct_Mount_Inteligent>();
  frmProduct_Mount_Inteligent& f = Forms().get<frmProduct_Mount_Inteligent>();
  f.SetMone_Fkey("");
  // The sheet is tried here, never saved.
  f.cmdSalvar.SetEnabled(false);
  f.cmdAtributos.SetEnabled(false);
  f.cmdRemoverItem.SetEnabled(false);
  f.cmdAdicionarAvulso.SetEnabled(true);
  f.ShowModal();
  // Unloaded again because the disabled buttons belong to the shared instance and would otherwise
  // meet the next opener. The reference f must not be used after this.
  Forms().unload<frmProduct_Mount_Inteligent>();
}

}  // namespace production::confection
