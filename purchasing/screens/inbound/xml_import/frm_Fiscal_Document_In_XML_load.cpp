// Loading a staged NF-e into the import form: the header, the counterparty and its key, the
// refusal of a document already entered, the totals, the item grid's columns and the matching
// of every row to a product through the issuer's references.
#include <initializer_list>

#include "core/data/marn_generic_work.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML.h"

namespace purchasing::xml_import {
namespace {

using core::kAppTitle;

// The legend's colours (blue, green, red as the desktop takes them).
constexpr ui::Color kRed = 0xC0C0FF, kYellow = 0xC0FFFF, kGreen = 0xC0FFC0;

constexpr const char* kIssuerUnknown = "Não é possível determinar o fornecedor emitente deste XML.";

// The document behind its mask: a CNPJ of 14 digits, a CPF of 11, anything else as it is.
std::string masked_document(const std::string& d) {
  // Only the length is tested, not the content. For example, 12345678901234 becomes
  // 12.345.678/9012-34.
  if (d.size() == 14)
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) +
           "-" + d.substr(12, 2);
  // With 11 characters, 12345678901 becomes 123.456.789-01.
  if (d.size() == 11)
    return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
  return d;
}
// Eight characters are split after the fifth, so 12345678 becomes 12345-678. Any other length is
// returned unchanged.
std::string masked_zip(const std::string& z) {
  return z.size() == 8 ? z.substr(0, 5) + "-" + z.substr(5) : z;
}

// A null or empty value is formatted as zero, so the grid shows a number where the XML brought
// none.
std::string number_text(const vb::Variant& v, const char* pattern) {
  return vb::Format(vb::Variant(v.is_null() || v.is_empty() ? 0.0 : v.to_double()), pattern);
}

// The grid's columns: index, width, alignment of cells and header (-1: left, the default).
struct ColumnLook {
  int index, width, alignment;
};
// L is only a marker: setup_columns() tests for it and leaves the column's alignment alone, so -1
// is never handed to the grid.
constexpr int L = -1, R = ui::vbRightJustify, M = ui::vbCenter;
// Each entry names its column, so gaps are allowed. Columns 38 to 56 have no entry because
// setup_columns() hides them.
constexpr ColumnLook kLook[] = {
    {0, 22, M},  {1, 22, M},  {2, 100, L}, {3, 190, L}, {4, 100, L}, {5, 190, L},  {6, 30, M},
    {7, 70, R},  {8, 70, R},  {9, 80, R},  {10, 75, L}, {11, 60, L}, {12, 250, L}, {13, 70, M},
    {14, 70, M}, {15, 90, R}, {16, 90, R}, {17, 90, R}, {18, 90, R}, {19, 90, R},  {20, 90, R},
    {21, 70, M}, {22, 70, M}, {23, 90, R}, {24, 90, R}, {25, 90, R}, {26, 70, M},  {27, 90, R},
    {28, 90, R}, {29, 90, R}, {30, 80, M}, {31, 90, R}, {32, 90, R}, {33, 90, R},  {34, 90, R},
    {35, 90, R}, {36, 90, R}, {37, 90, R}, {57, 70, M}, {58, 90, M}, {59, 90, R},  {60, 90, R},
    {61, 90, R}, {62, 90, R}, {63, 90, R}, {64, 90, R}, {65, 90, R}};

// Tax values shown with 2 to 4 decimals, rates with "%" too.
constexpr int kAmounts[] = {15, 17, 18, 20, 23, 25, 27, 29, 31, 33, 34,
                            35, 36, 37, 59, 60, 61, 62, 63, 64, 65};
// None of these columns appears in kTotalled, since adding up percentages would give a meaningless
// footer.
constexpr int kRates[] = {16, 19, 24, 28, 32};
// The footer totals.
constexpr int kTotalled[] = {9,  15, 17, 18, 20, 23, 25, 27, 29, 31,
                             33, 34, 35, 36, 37, 59, 61, 63, 65};

}  // namespace

// Shows the reason, empties the form and ends the work begun in Load_Staged_NFe(). The caller must
// return false straight afterwards, or the load would go on filling a cleared form.
void frm_Fiscal_Document_In_XML::stop_load(const std::string& message) {
  ui::MsgBox(message, ui::vbExclamation + ui::vbOKOnly, kAppTitle);
  Clear_Form();
  Marn_Generic::EndWork();
}

// The order of the steps matters. The counterparty's key must be known before the check for an
// earlier entry and before the matching of references, and the items must be in the grid before
// columns are set up and rows matched.
void frm_Fiscal_Document_In_XML::Load_Staged_NFe(const std::string& id_text) {
  Marn_Generic::BeginWork("Lendo conteúdo do XML...");
  db::Connection& conn = Session().Connection();
  ide_id_ = vb::Trim(id_text);
  // Keys left from an earlier document are dropped, otherwise this one's items could be matched
  // through another party's references.
  dist_pkey_.clear();
  cust_pkey_.clear();
  const std::int64_t id = staged_id();
  std::string operation, access_key;
  // Without a header, operation and access_key stay empty and the load continues with the steps
  // below.
  if (const auto h = store::header(conn, id)) {
    txtNumero.SetText(h->numero);
    txtSerie.SetText(h->serie);
    txtChave_Acesso.SetText(h->chave);
    txtData_Emissao.SetText(h->emissao.is_null() ? "" : vb::Format(h->emissao, "dd/mm/yyyy"));
    txtNatureza_Operacao.SetText(h->natureza);
    operation = h->tipo;
    access_key = h->chave;
    store::keep_staged(conn, id);
  }
  // A false here or on the next line means that stop_load() has already told the user and cleared
  // the form, so nothing more is done.
  if (!load_counterparty(id, operation)) return;
  if (!refuse_entered(access_key)) return;
  load_totals(id);
  bind_items(id);
  setup_columns();
  match_rows();
  show_total_differences(id);
}

// Only informs: the items stay loaded and the import stays available. Each difference gives the
// note's figure beside the sum of its items.
void frm_Fiscal_Document_In_XML::show_total_differences(std::int64_t id) {
  const std::vector<store::TotalDifference> differences =
      store::total_differences(Session().Connection(), id);
  if (differences.empty()) return;
  std::string text =
      "Os totais da NF-e não conferem com a soma dos seus itens; confira a nota antes de "
      "importá-la:\r\n";
  for (const store::TotalDifference& d : differences)
    text += "\r\n" + d.caption + ": na nota " + vb::Format(d.header, "#,##0.00") +
            ", soma dos itens " + vb::Format(d.items, "#,##0.00");
  // Work is ended before the message box opens, so the busy state does not last while the user
  // reads.
  Marn_Generic::EndWork();
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Chooses which party of the XML is the counterparty, shows it and finds its key. False is
// returned only after stop_load(); a missing issuer or an unexpected operation returns true and
// leaves the party's boxes alone.
bool frm_Fiscal_Document_In_XML::load_counterparty(std::int64_t id, const std::string& operation) {
  db::Connection& conn = Session().Connection();
  const auto emit = store::issuer(conn, id);
  if (!emit) return true;
  const auto show = [this](const store::StagedParty& p, bool masks) {
    txtRazao_Social.SetText(p.name);
    txtCPF_CNPJ.SetText(masks ? masked_document(p.document) : p.document);
    txtEndereco.SetText(p.street);
    txtEndereco_Numero.SetText(p.number);
    txtBairro.SetText(p.district);
    txtCEP.SetText(masks ? masked_zip(p.zip) : p.zip);
    txtCidade.SetText(p.city);
    txtUF.SetText(p.state);
  };
  // For operation "1", or for any operation when origem_ is 1, the counterparty is the issuer.
  if (operation == "1" || origem_ == 1) {
    show(*emit, true);
    Find_Issuer_By_Document(emit->document);
    return true;
  }
  if (operation != "0") return true;
  // An entry NF-e the company issued itself: the counterparty is its recipient, found by the
  // recipient's CNPJ or CPF among the parties of the issuer mode (a name says nothing sure).
  // The stop says why: an entry NF-e names its counterparty only as its recipient.
  const std::string entry_note =
      std::string(kIssuerUnknown) + "\r\n\r\nO XML é de uma NF-e de entrada (tipo de operação 0)";
  const auto dest = store::recipient(conn, id);
  if (!dest) {
    stop_load(entry_note + " e não traz o destinatário.");
    return false;
  }
  // issuer_kind() decides which register is searched, and the key found goes into the matching
  // field below: cust_pkey_ in mode 2, dist_pkey_ otherwise.
  const std::string found = store::party_by_document(conn, issuer_kind(), dest->document);
  if (found.empty()) {
    stop_load(entry_note + ", cujo destinatário (CPF/CNPJ " + masked_document(dest->document) +
              ") não está cadastrado como " + (modo_ == 2 ? "cliente." : "fornecedor."));
    return false;
  }
  (modo_ == 2 ? cust_pkey_ : dist_pkey_) = found;
  show(*dest, false);
  // The party is already settled by its document, so both buttons are switched off.
  cmdFornecedor_0.SetEnabled(false);
  cmdFornecedor_1.SetEnabled(false);
  return true;
}

// Makes two tests: first by access key, which needs no known party, then by party, series and
// number. With origem_ other than 0 both are skipped.
bool frm_Fiscal_Document_In_XML::refuse_entered(const std::string& access_key) {
  if (origem_ != 0) return true;
  db::Connection& conn = Session().Connection();
  // The same NF-e entered before, whoever entered it: its access key says so.
  if (const auto number = store::document_with_access_key(conn, access_key)) {
    stop_load("Esta NF-e (chave de acesso " + access_key +
              ") já foi lançada na nota fiscal de entrada " + *number +
              ". A mesma nota não pode ser importada duas vezes.");
    return false;
  }
  const bool supplier = modo_ == 1;
  const std::string& key = supplier ? dist_pkey_ : cust_pkey_;
  // Without a party key the second test has nothing to search by, so the document passes.
  if ((modo_ != 1 && modo_ != 2) || key.empty()) return true;
  // Mid counts from 1, so the key's first two characters are dropped: "AB000123" would show as
  // "000123".
  txtCodigo_Cadastro.SetText(vb::Mid(key, 3));
  // The number is padded to ten digits for the comparison, so 1234 is searched as 0000001234. The
  // series is used as shown on the form.
  if (store::documents_entered(conn, issuer_kind(), key, txtSerie.Text(),
                               Voq_Proc::ZeroFill(txtNumero.Text(), 10)) > 0) {
    stop_load(supplier ? "Já existe uma nota fiscal lançada para este mesmo fornecedor, série e "
                         "número de documento."
                       : "Já existe uma nota fiscal lançada para este mesmo cliente, série e "
                         "número de documento.");
    return false;
  }
  return true;
}

void frm_Fiscal_Document_In_XML::load_totals(std::int64_t id) {
  const auto t = store::totals(Session().Connection(), id);
  if (!t) return;
  // The boxes are paired with the totals by position alone. Moving an entry here without moving it
  // in store::totals would put amounts in the wrong boxes with no error.
  ui::TextBox* fields[] = {&txtICMS_Valor_Base, &txtICMS_Valor, &txtICMS_Valor_Base_ST,
                           &txtICMS_Valor_ST,   &txtIPI_Valor,  &txtTotal_Produtos,
                           &txtFrete,           &txtSeguro,     &txtDespesas_Acessorias,
                           &txtDescontos,       &txtTotal_Nota, &txtPIS,
                           &txtCOFINS,          &txtII_Valor};
  for (std::size_t i = 0; i < std::size(fields); ++i)
    fields[i]->SetText((*t)[i].is_null() ? "" : vb::Format((*t)[i], "Standard"));
}

void frm_Fiscal_Document_In_XML::bind_items(std::int64_t id) {
  db::Recordset rs = store::items(Session().Connection(), id);
  // Rows, footer and columns of an earlier load are removed first, otherwise the new ones would be
  // added after them.
  rptItens.Records().DeleteAll();
  rptItens.FooterRecords().DeleteAll();
  rptItens.Columns().DeleteAll();
  // A column's index is the field's place in the recordset, so the col:: constants and the index
  // tables above hold only while the query keeps its field order.
  for (int c = 0; c < rs.field_count(); ++c) rptItens.Columns().Add(c, rs.Fields(c).Name(), 90);
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& r = rptItens.Records().Add();
    for (int c = 0; c < rs.field_count(); ++c) {
      // Nulls are stored as empty strings, so the commands can test cells for blank text. Only
      // column S can be edited by the user.
      db::Value v = rs.Fields(c).Value();
      r.AddItem(v.is_null() ? db::Value(std::string()) : v).SetEditable(c == col::S);
    }
  }
  rptItens.Populate();
}

void frm_Fiscal_Document_In_XML::setup_columns() {
  ui::ReportColumns& columns = rptItens.Columns();
  // Hides 38 to 56 and everything from 66 on, and leaves 57 to 65 visible. The hidden columns
  // still hold values that can be read from the rows.
  for (int c = 38; c < columns.Count(); ++c)
    if (c <= 56 || c >= 66) columns.Find(c)->SetVisible(false);
  for (const ColumnLook& look : kLook) {
    ui::ReportColumn* column = columns.Find(look.index);
    // An index the query did not bring is passed over.
    if (!column) continue;
    if (look.alignment != L) {
      column->SetAlignment(look.alignment);
      column->SetHeaderAlignment(look.alignment);
    }
    column->SetWidth(look.width);
  }
  rptItens.SetIcons(&imgList);
}

void frm_Fiscal_Document_In_XML::match_rows() {
  const std::vector<ui::ReportRecord*> rows = item_records();
  std::vector<std::string> codes;
  for (ui::ReportRecord* r : rows) {
    // The changed code is written back to the cell as well as used for the lookup, so a reference
    // stored later by cmdVincular_Click() carries the same form of the code.
    if (chkIgnorar_Zeros_Referencia.Value() == 1) {
      std::string code = r->Item(col::Codigo_Forn).Value().text_or_empty();
      Retirar_Zeros_Esquerda(code);
      r->Item(col::Codigo_Forn).SetValue(code);
      r->Item(col::Codigo_Forn).SetCaption(code);
    }
    codes.push_back(r->Item(col::Codigo_Forn).Value().text_or_empty());
  }
  // The issuer's references of every row in one statement.
  const std::vector<std::optional<store::Reference>> refs =
      issuer_key().empty()
          ? std::vector<std::optional<store::Reference>>(rows.size())
          : store::references(Session().Connection(), issuer_kind(), issuer_key(), codes);
  // refs runs parallel to rows. Without an issuer key it holds only empty entries, so every row is
  // marked red and waits for a link.
  for (std::size_t n = 0; n < rows.size(); ++n) {
    ui::ReportRecord* r = rows[n];
    r->Item(col::S).SetHasCheckbox(true);
    r->Item(col::S).SetChecked(false);
    r->Item(col::Qtde).SetCaption(number_text(r->Item(col::Qtde).Value(), "#,###,##0.00####"));
    r->Item(col::Unitario)
        .SetCaption(number_text(r->Item(col::Unitario).Value(), "#,###,##0.0000####"));
    r->Item(col::Total).SetCaption(number_text(r->Item(col::Total).Value(), "#,###,##0.00"));
    const auto& ref = refs[n];
    if (!ref) {
      set_icon(*r, "Vermelho");
    } else {
      r->Item(col::prod_pkey).SetValue(ref->product);
      r->Item(col::Codigo_Sistema).SetValue(ref->code);
      r->Item(col::Descricao_Sistema).SetValue(ref->description);
      ui::ReportRecordItem& type = r->Item(col::Tipo_Movimento);
      if (!ref->moty_key.empty()) {
        type.SetValue(ref->moty_key);
        type.SetCaption(ref->moty_code + " - " + ref->moty_desc);
      } else {
        // A reference without a movement type blanks the cell, so the user has to choose one where
        // the import demands it.
        type.SetValue(std::string());
        type.SetCaption("");
      }
      // A match by reference gives yellow, not green: the row has a product, but set_checked() has
      // not been called for it.
      set_icon(*r, "Amarelo");
      // A missing factor becomes 0, which the test below treats as no conversion.
      const double f =
          ref->factor.is_null() || ref->factor.is_empty() ? 0 : ref->factor.to_double();
      // Multiplies the XML's quantity by the factor: 5 boxes with a factor of 12 give 60 units.
      const double q = vb::Round(f * r->Item(col::Qtde).Value().to_double(), 6);
      // A factor that leaves no quantity (0 after rounding) would divide the total by zero:
      // such a row stays in the XML's unit, for the user to convert.
      if (f > 0 && f != 1 && q != 0) {
        // The price is the row's total divided by the new quantity, so the total itself never
        // changes: 120.00 over 60 units gives 2.00. Six decimals keep the rounding small when the
        // division is not exact, as 10 over 3 gives 3.333333.
        const double p = vb::Round(r->Item(col::Total).Value().to_double() / q, 6);
        r->Item(col::Qtde).SetValue(q);
        r->Item(col::Qtde).SetCaption(vb::Format(vb::Variant(q), "#,###,##0.00##"));
        r->Item(col::Unitario).SetValue(p);
        r->Item(col::Unitario).SetCaption(vb::Format(vb::Variant(p), "#,###,##0.0000##"));
        // The factor is kept in the row because the import sends it and the unit dialog offers it
        // as the starting proportion.
        r->Item(col::Fator_Conversao).SetValue(f);
        r->Item(col::UN).SetValue(ref->unit);
        r->Item(col::UN).SetCaption(ref->unit);
      }
    }
    for (int c : kAmounts) r->Item(c).SetCaption(number_text(r->Item(c).Value(), "#,###,##0.00##"));
    for (int c : kRates)
      r->Item(c).SetCaption(number_text(r->Item(c).Value(), "#,###,##0.00##") + "%");
  }
  rptItens.Populate();
  Cls_CodeJock totals;
  for (int c : kTotalled) totals.AddSubtotal(static_cast<short>(c), "#,###,##0.00##");
  totals.DoSubtotal(rptItens);
  // The commands are enabled only once the rows are matched. A load ended by stop_load() never
  // gets here.
  for (ui::CommandButton* b :
       {&cmdVincular, &cmdDesvincular, &cmdConferir_Selecionado, &cmdConferir_Todos, &cmdImportar})
    b->SetEnabled(true);
  Refresh_Item_Buttons();
  Format_Converted_Rows();
  Marn_Generic::EndWork();
}

void frm_Fiscal_Document_In_XML::set_icon(ui::ReportRecord& r, const char* key) {
  // The cell receives one less than the index imgList returns, so an index of 1 becomes icon 0.
  r.Item(col::C).SetIcon(imgList.IndexOf(key) - 1);
  // The cell takes the colour of its state in the legend too, so the state shows whatever
  // pictures the desktop has.
  const std::string k = key;
  // Any key other than "Verde" or "Amarelo" falls to red, so a mistyped key shows as an unlinked
  // row.
  r.Item(col::C).SetBackColor(k == "Verde" ? kGreen : k == "Amarelo" ? kYellow : kRed);
}

}  // namespace purchasing::xml_import
