#include "finance/screens/dialogs/frmAccount_Renegotiation.h"

#include <cmath>
#include <stdexcept>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/dialogs/portfolio_store.h"
#include "finance/dialogs/renegotiation_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

namespace store = finance::dialogs;

constexpr const char* kSource = "frmAccount_Renegotiation.cmdRenegociar_Click()";
constexpr const char* kNewFailed =
    "Ocorreram problemas durante tentativa de gerar os novos títulos. Contacte o suporte técnico.";
constexpr const char* kOldFailed =
    "Ocorreram problemas durante tentativa de baixar o título renegociado. Contacte o suporte "
    "técnico.";

std::string standard(vb::Currency v) { return vb::Format(db::Value(v), "Standard"); }
std::string percent(vb::Currency v) { return vb::Format(db::Value(v), "#0.00"); }

// A number shown or typed read to two decimals, further decimals cut.
vb::Currency two(const std::string& text) {
  return vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(text), 2)).value_or(vb::Currency());
}

vb::DateTime today() { return vb::Now().date_part(); }
std::string day_text(vb::DateTime d) { return vb::Format(db::Value(d), "dd/mm/yyyy"); }

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

bool numeric(const std::string& text) { return vb::IsNumeric(db::Value(text)); }

// The first `n` characters of the chosen entry of a list; empty for the blank entry or none.
std::string chosen_code(const ui::ComboBox& list, int n) {
  if (list.ListIndex() < 0) return {};
  return vb::Trim(vb::Left(list.List(list.ListIndex()), n));
}

struct Stop {
  const char* message;
};

}  // namespace

frmAccount_Renegotiation::frmAccount_Renegotiation() : ui::Form("frmAccount_Renegotiation") {
  SetCaption("Renegociação de Títulos");
  txtParcelas.SetMaxLength(3);
  txtCafl_Code.SetMaxLength(4);
  txtMofi_Baix_Code.SetMaxLength(4);
  txtMofi_Emis_Code.SetMaxLength(4);
  tabParcelas.SetTabCaption(0, "&Definição das Novas Parcelas");
  tabParcelas.SetTabCaption(1, "Configuração das Novas Parcelas");
  ui::Placement form(*this);
  form.field(lblSacado, panSacado)
      .wide(fraMovimentos)
      .wide(tabParcelas)
      .buttons({cmdRenegociar, cmdCancelar});
  ui::Placement(fraMovimentos)
      .row()
      .field("Baixa Título Original", txtMofi_Baix_Code)
      .field("", panMofi_Baix_Desc)
      .done()
      .row()
      .field("Emissão dos Novos", txtMofi_Emis_Code)
      .field("", panMofi_Emis_Desc);
  ui::Placement(tabParcelas, 0)
      .row()
      .field(optIguais)
      .field("Renegociar em", txtParcelas)
      .done()
      .field(optCustom)
      .buttons({cmdMostrar, cmdBranco})
      .wide(flgAccount)
      .field(TxtCell)
      .row()
      .field("Líquido Original", panLiquido)
      .field("Valor Renegociado", panRenegociado)
      .field("Saldo Pendente", panSaldo);
  ui::Placement(tabParcelas, 1)
      .row()
      .field("Fluxo de Caixa", txtCafl_Code)
      .field("", panCafl_Desc)
      .done()
      .field("Carteira", cboPosition)
      .field("Tipo Pagamento", cboPayment)
      .row()
      .field("Centro de Custo", cboAccount)
      .field(cmdAccount_Browse);

  cmdMostrar.Click = [this] { cmdMostrar_Click(); };
  cmdBranco.Click = [this] { cmdBranco_Click(); };
  cmdRenegociar.Click = [this] { cmdRenegociar_Click(); };
  cmdCancelar.Click = [this] { Unload(); };
  cmdCancelar.SetCausesValidation(false);
  cmdAccount_Browse.Click = [this] { cmdAccount_Browse_Click(); };
  flgAccount.DblClick = [this] { edit_cell(); };
  flgAccount.KeyPress = [this](int& key) {
    if (key == 13) {
      key = 0;
      edit_cell();
    }
  };
  TxtCell.KeyPress = [this](int& key) { TxtCell_KeyPress(key); };
  TxtCell.LostFocus = [this] { TxtCell.SetVisible(false); };
  txtParcelas.Validate = [this](bool& cancel) { txtParcelas_Validate(cancel); };
  txtMofi_Baix_Code.Change = [this] { panMofi_Baix_Desc.SetCaption(""); };
  txtMofi_Emis_Code.Change = [this] { panMofi_Emis_Desc.SetCaption(""); };
  txtCafl_Code.Change = [this] { panCafl_Desc.SetCaption(""); };
}

void frmAccount_Renegotiation::Form_Load() {
  Voq_Proc::CenterForm(*this);
  SetupGrid();
  TxtCell.SetVisible(false);
  txtParcelas.SetText("2");
  optIguais.SetValue(true);
  const std::vector<store::RenegotiationCode> codes = store::renegotiation_dialog_codes();
  for (const store::RenegotiationCode& c : codes) {
    // A code with both flags counts as a settlement code; a later one overwrites.
    if (c.renegotiation) {
      txtMofi_Baix_Code.SetText(c.code);
      panMofi_Baix_Desc.SetCaption(c.description);
    } else if (c.issue) {
      txtMofi_Emis_Code.SetText(c.code);
      panMofi_Emis_Desc.SetCaption(c.description);
    }
  }
  if (codes.empty())
    warn(
        "ATENÇÃO! Não existem movimentos de renegociação configurados. Contacte o admisnitrador "
        "do sistema para que a configuração seja efetuada ANTES de qualquer tentativa de "
        "renegociação.");
  cboPosition.Clear();
  cboPosition.AddItem("");
  for (const std::string& e : store::position_entries()) cboPosition.AddItem(e);
  cboPosition.SetListIndex(0);
  cboPayment.Clear();
  cboPayment.AddItem("");
  for (const std::string& e : store::payment_type_entries()) cboPayment.AddItem(e);
  cboPayment.SetListIndex(0);
  RefreshTotals();
}

void frmAccount_Renegotiation::Form_Activate() {
  if (cboAccount.ListCount() == 0) LoadCostCentres();
}

void frmAccount_Renegotiation::Natureza(int nature) {
  Load();
  natureza_ = nature;
  cboAccount.SetEnabled(nature != 2);
  cmdAccount_Browse.SetEnabled(nature != 2);
}

void frmAccount_Renegotiation::Add_Account(const std::string& key) {
  const std::optional<store::RenegotiatedTitle> t = store::renegotiated_title(natureza_, key);
  keys_.push_back(key);
  values_.push_back(t ? t->net : vb::Currency());
  if (t) {
    total_ += t->net;
    if (panCafl_Desc.Caption().empty()) {
      txtCafl_Code.SetText(t->cash_flow_code);
      panCafl_Desc.SetCaption(t->cash_flow_desc);
    }
    if (party_.empty() && !t->party.empty()) {
      party_ = t->party;
      lblSacado.SetCaption(natureza_ == 1 ? "Cedente" : "Sacado");
      panSacado.SetCaption(t->party_text);
    }
    if (keys_.size() == 1) site_ = t->site;
  }
  RefreshTotals();
}

void frmAccount_Renegotiation::SetupGrid() {
  flgAccount.SetRows(1);
  flgAccount.SetCols(6);
  flgAccount.SetFixedRows(1);
  flgAccount.SetFixedCols(0);
  // Widths in twips, so that the six columns fit the dialog without scrolling.
  struct Column {
    const char* header;
    int width, alignment;
  };
  const Column columns[] = {{"Documento", 1700, ui::flexAlignCenterCenter},
                            {"Descrição", 2700, ui::flexAlignLeftCenter},
                            {"Dias", 600, ui::flexAlignCenterCenter},
                            {"Vencimento", 1200, ui::flexAlignCenterCenter},
                            {"Perc", 800, ui::flexAlignCenterCenter},
                            {"Valor", 1300, ui::flexAlignRightCenter}};
  for (int c = 0; c < 6; ++c) {
    flgAccount.SetTextMatrix(0, c, columns[c].header);
    flgAccount.SetColWidth(c, columns[c].width);
    flgAccount.SetColAlignment(c, columns[c].alignment);
  }
}

void frmAccount_Renegotiation::RefreshTotals() {
  vb::Currency renegotiated;
  for (int r = 1; r < flgAccount.Rows(); ++r) renegotiated += two(flgAccount.TextMatrix(r, kValue));
  panLiquido.SetCaption(standard(total_));
  panRenegociado.SetCaption(standard(renegotiated));
  panSaldo.SetCaption(standard(total_ - renegotiated));
}

int frmAccount_Renegotiation::FindInList(const std::vector<std::string>& list,
                                         const std::string& text) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return static_cast<int>(i);
  return -1;
}

void frmAccount_Renegotiation::LoadCostCentres() {
  if (natureza_ != 1) return;
  std::vector<std::string> centres;
  std::vector<vb::Currency> amounts;
  for (std::size_t i = 0; i < keys_.size(); ++i)
    for (const store::CostCentreShare& s : store::payable_shares(keys_[i])) {
      const vb::Currency amount = two(standard(values_[i] * vb::Currency::from_double(s.percent) /
                                               vb::Currency::from_units(100)));
      const int at = FindInList(centres, s.cost_centre);
      if (at >= 0) {
        amounts[at] += amount;
      } else {
        centres.push_back(s.cost_centre);
        amounts.push_back(amount);
      }
    }
  cboAccount.Clear();
  double before = 0;
  for (std::size_t i = 0; i < centres.size(); ++i) {
    // The last share is what the others leave of 100, so the shares add up to 100,00.
    const double share =
        i + 1 < centres.size()
            ? two(standard(amounts[i] / total_ * vb::Currency::from_units(100))).to_double()
            : std::round((100 - before) * 100) / 100;
    before += share;
    cboAccount.AddItem(mod_Shared::account_share_line(
        {store::cost_centre_description(centres[i]), share, centres[i]}));
  }
  if (cboAccount.ListCount() > 0) cboAccount.SetListIndex(0);
}

void frmAccount_Renegotiation::cmdAccount_Browse_Click() {
  mod_Shared::EditAccountAllocation(cboAccount, two(panLiquido.Caption()));
}

void frmAccount_Renegotiation::append_line(const std::string& text, vb::Currency share,
                                           vb::Currency value) {
  const int r = flgAccount.Rows();
  flgAccount.SetRows(r + 1);
  flgAccount.SetTextMatrix(r, kDocument, text);
  flgAccount.SetTextMatrix(r, kDescription, text);
  flgAccount.SetTextMatrix(r, kDays, "0");
  flgAccount.SetTextMatrix(r, kDue, day_text(today()));
  flgAccount.SetTextMatrix(r, kShare, percent(share));
  flgAccount.SetTextMatrix(r, kValue, standard(value));
}

void frmAccount_Renegotiation::cmdMostrar_Click() {
  Marn_Generic::BusyWork busy("Gerando parcelas...");
  SetupGrid();
  const long count = static_cast<long>(vb::Val(txtParcelas.Text()));
  const bool equal = optIguais.Value();
  vb::Currency value, share;
  if (equal && count > 0 && total_ != vb::Currency()) {
    value = total_ / vb::Currency::from_units(count);
    share = value / total_ * vb::Currency::from_units(100);
  }
  for (long i = 1; i <= count; ++i) append_line(equal ? "RENEGOCIADO" : "", share, value);
  busy.end();
  RefreshTotals();
}

void frmAccount_Renegotiation::cmdBranco_Click() { append_line("", {}, {}); }

void frmAccount_Renegotiation::txtParcelas_Validate(bool& cancel) {
  const std::string text = vb::Trim(txtParcelas.Text());
  if (text.empty()) {
    txtParcelas.SetText("2");
  } else if (!numeric(text)) {
    cancel = true;
    txtParcelas.SetSelStart(0);
    txtParcelas.SetSelLength(static_cast<int>(txtParcelas.Text().size()));
  } else if (const double n = vb::CDbl(db::Value(text)); n >= 1) {
    txtParcelas.SetText(std::to_string(static_cast<long>(std::trunc(n))));
  } else {
    txtParcelas.SetText("2");
  }
}

void frmAccount_Renegotiation::edit_cell() {
  if (flgAccount.Row() < 1 || flgAccount.Rows() < 2) return;
  static constexpr int kLengths[] = {20, 40, 3, 10, 5, 0};
  const int col = flgAccount.Col();
  TxtCell.SetMaxLength(kLengths[col]);
  mod_General_Trevandolio::ShowGridCellEditor(flgAccount, TxtCell, col, {}, true);
  editing_col_ = col;
}

void frmAccount_Renegotiation::TxtCell_KeyPress(int& key) {
  if (key == 27) {
    key = 0;
    TxtCell.SetVisible(false);
  } else if (key == 13) {
    key = 0;
    if (commit_cell()) Voq_Proc::SafeSetFocus(&flgAccount);
  }
}

// The editor's text checked by its column and written with the line's other cell.
bool frmAccount_Renegotiation::commit_cell() {
  const std::string text = vb::Trim(TxtCell.Text());
  TxtCell.SetText(text);
  const auto refuse = [this](const std::string& message) {
    warn(message);
    Voq_Proc::SafeSetFocus(&TxtCell);
    TxtCell.SetSelStart(0);
    TxtCell.SetSelLength(static_cast<int>(TxtCell.Text().size()));
    return false;
  };
  const int col = editing_col_;
  const vb::Currency number = numeric(text) ? two(text) : vb::Currency();
  switch (col) {
    case kDays:
      if (!numeric(text)) return refuse("O número de dias deve ser um valor numérico!");
      if (number < vb::Currency())
        return refuse("O número de dias deve ser igual ou superior a 0.");
      break;
    case kDue:
      if (!vb::IsDate(db::Value(text))) return refuse("Data Inválida!");
      break;
    case kShare:
      if (!numeric(text)) return refuse("O percentual deve ser um valor numérico!");
      if (number <= vb::Currency() || number > vb::Currency::from_units(100))
        return refuse("O percentual deve ser superior a 0 e menor ou igual a 100.");
      break;
    case kValue:
      if (!numeric(text)) return refuse("O valor deve ser um valor numérico!");
      if (number <= vb::Currency() || number > total_)
        return refuse("O valor deve ser superior a 0 e menor igual a " + standard(total_) + "!");
      break;
    default:
      break;
  }
  TxtCell.SetVisible(false);
  flgAccount.SetCol(col);
  const int r = flgAccount.Row();
  const vb::Currency hundred = vb::Currency::from_units(100);
  switch (col) {
    case kDays: {
      const long days = static_cast<long>(std::trunc(number.to_double()));
      flgAccount.SetTextMatrix(r, kDays, std::to_string(days));
      flgAccount.SetTextMatrix(r, kDue, day_text(vb::DateAdd("d", days, today())));
      break;
    }
    case kDue:
      flgAccount.SetTextMatrix(r, kDue, text);
      flgAccount.SetTextMatrix(
          r, kDays,
          std::to_string(vb::DateDiff("d", today(), vb::CDate(db::Value(text)).date_part())));
      break;
    case kShare:
      flgAccount.SetTextMatrix(r, kShare, percent(number));
      flgAccount.SetTextMatrix(r, kValue, standard(total_ * number / hundred));
      RefreshTotals();
      break;
    case kValue:
      flgAccount.SetTextMatrix(r, kValue, standard(number));
      flgAccount.SetTextMatrix(r, kShare, percent(number / total_ * hundred));
      RefreshTotals();
      break;
    default:
      flgAccount.SetTextMatrix(r, col, text);
      break;
  }
  return true;
}

bool frmAccount_Renegotiation::lines_pass() {
  if (vb::Trim(panMofi_Baix_Desc.Caption()).empty()) {
    warn("Nenhum movimento para baixa do título renegociado foi especificado.");
    return false;
  }
  if (vb::Trim(panMofi_Emis_Desc.Caption()).empty()) {
    warn("Nenhum movimento para emissão dos novos títulos foi especificado.");
    return false;
  }
  if (vb::Trim(panCafl_Desc.Caption()).empty()) {
    warn("Nenhuma Conta Fluxo de Caixa para as novas parcelas foi especificada.");
    return false;
  }
  if (flgAccount.Rows() < 2) {
    warn("Não existe nenhum título definido!");
    return false;
  }
  for (int r = 1; r < flgAccount.Rows(); ++r) {
    if (vb::Trim(flgAccount.TextMatrix(r, kDescription)).empty()) {
      warn(
          "A Descrição é obrigatória, mas ao menos 1 título especificado não possui Descrição "
          "definida.");
      return false;
    }
    if (vb::Trim(flgAccount.TextMatrix(r, kDocument)).empty()) {
      warn(
          "O Documento é obrigatório, mas ao menos 1 título especificado não possui Documento "
          "definido.");
      return false;
    }
    if (two(flgAccount.TextMatrix(r, kValue)) == vb::Currency()) {
      warn("O Valor é obrigatório, mas ao menos 1 título especificado está com o Valor zerado.");
      return false;
    }
  }
  return true;
}

void frmAccount_Renegotiation::cmdRenegociar_Click() {
  if (!lines_pass()) return;
  if (two(panSaldo.Caption()) != vb::Currency() &&
      !ask("A soma dos títulos definido não é a mesma do título original. Confirma esta posição ?"))
    return;
  // The settlements and the new titles are posted today: today must be in the finance period.
  Cls_Trevandolio period(Cls_Trevandolio::NoConnections{});
  period.Atualizar_Periodos();
  if (!period.Eh_Periodo_Permitido(Cls_Trevandolio::kModuloFinanceiro, vb::Now())) {
    warn("A data do movimento está fora do Período Financeiro Permitido.");
    return;
  }
  if (!ask("Confirma processo de renegociação ?")) return;
  if (!post()) return;
  ui::MsgBox("Título renegociado com sucesso!", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  Unload();
}

bool frmAccount_Renegotiation::post() {
  Marn_Generic::BusyWork busy("Renegociando...");
  const std::string company = Session().CompanyCode;
  const std::string now = vb::Format(db::Value(vb::Now()), "dd/mm/yyyy hh:nn:ss");
  const std::string position = chosen_code(cboPosition, 3);
  std::vector<mod_Shared::AccountShare> shares;
  for (int i = 0; i < cboAccount.ListCount(); ++i)
    shares.push_back(mod_Shared::parse_account_share_line(cboAccount.List(i)));
  Marn_Generic::TransactionScope tx(kSource);
  const char* failure = kNewFailed;
  try {
    finance::Cls_FinanceMoviment fm;
    const auto fill = [&](auto& b, int line) {
      b.Filial(site_);
      b.BancoPortador_Fkey.clear();
      b.Cash_Flow_Fkey = company + "001" + vb::Trim(txtCafl_Code.Text());
      b.DataEmissao = b.DataImpressao = now;
      b.Observacao.clear();
      b.Stde_Fkey = "2";
      b.Mofi_Fkey = company + vb::Trim(txtMofi_Emis_Code.Text());
      b.DataVencimento = flgAccount.TextMatrix(line, kDue);
      b.ValorEmissao = two(flgAccount.TextMatrix(line, kValue));
      b.Descricao = flgAccount.TextMatrix(line, kDescription);
      b.Documento = flgAccount.TextMatrix(line, kDocument);
      b.Nota_Fkey.clear();
      b.NumeroParcela = std::to_string(line);
      b.Position_Fkey = position.empty() ? std::string() : company + position;
      b.Payment_Type_Fkey = chosen_code(cboPayment, 3);
    };
    for (int line = 1; line < flgAccount.Rows(); ++line) {
      std::string key;
      bool added = false;
      if (natureza_ == 1) {
        fill(fm.Account_ToPay, line);
        fm.Account_ToPay.Dist_Fkey = party_;
        for (const mod_Shared::AccountShare& s : shares)
          fm.Account_ToPay.Add_Account(s.key, s.percentage);
        added = fm.Account_ToPay.Add(false, key);
      } else {
        fill(fm.Account_ToReceive, line);
        fm.Account_ToReceive.Cust_Fkey = party_;
        added = fm.Account_ToReceive.Add(false, key);
      }
      if (!added) throw Stop{kNewFailed};
      for (const std::string& old : keys_) {
        if (natureza_ == 1) {
          store::link_renegotiated_payable(key, old);
        } else {
          store::link_renegotiated_receivable(key, old);
        }
      }
    }
    failure = kOldFailed;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      finance::TitleMovement m;
      m.MovimentType = natureza_;
      m.FinanceCode = company + vb::Trim(txtMofi_Baix_Code.Text());
      m.AccountPkey = keys_[i];
      m.Value = values_[i];
      m.Memo = "RENEGOCIAÇÃO - " + vb::Format(db::Value(vb::Now()), "General Date");
      if (!fm.Add_Account_Moviment(m, false)) throw Stop{kOldFailed};
    }
    tx.commit();
    return true;
  } catch (const Stop& s) {
    failure = s.message;
  } catch (const std::exception&) {
  }
  tx.rollback();
  busy.end();
  warn(failure);
  return false;
}
