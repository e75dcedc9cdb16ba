// The save command, VoqSave and the closing of the manual document. Every question comes
// first; VoqSave reads the whole screen and its look-ups, then writes the document, its
// companions, stock, items, titles and cash settlement in one transaction, and tells the user
// of a refusal only after the transaction has ended.
#include <fmt/format.h>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/printing/nota_fiscal_promissory.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/manual_document_save_plan.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "security/rights/security_events.h"
#include "stock/posting/Cls_Stock.h"

namespace invoicing {

using namespace manual;
using Money = vb::Currency;

namespace {

// The screen's state of the IPI move, put back when the save that followed it fails.
struct IpiState {
  // One entry for each item row, its three cells in the order of kIpiCells. Saving and restoring
  // both go by that order and by row position.
  std::vector<std::array<ItemCell, 3>> cells;
  double expenses = 0;
  std::string memo;
};

constexpr int kIpiCells[] = {kIPI, kValorBCIPI, kValorIPI};

// The freight code of a freight-mode position; any other position is written as its digits.
std::string freight_code(int position) {
  // Position 0 gives "E" and 3 gives "3"; position 6, past the table, gives "6", and -1 gives
  // "-1".
  static constexpr const char* kCodes[] = {"E", "D", "T", "3", "4", "S"};
  return position >= 0 && position < 6 ? kCodes[position] : std::to_string(position);
}

// The document's CFOP by where the party is: the branch's state, another state, abroad.
std::string cfop_by_place(const SaveMovementType& m, const PartyPlace& place) {
  // The state is tested first and compared as stored, while the country is trimmed and compared
  // without regard to case. For a branch in SP, a party in RJ with the country "Brasil" gets
  // cfop_oust; a blank country outside the branch's state falls through to cfop_ouco.
  if (place.state == Session().BranchState) return m.cfop_code;
  if (vb::UCase(vb::Trim(place.country)) == "BRASIL") return m.cfop_oust;
  return m.cfop_ouco;
}

// A day at the given time of day.
vb::DateTime at_time_of(vb::DateTime day, vb::DateTime time) {
  return vb::DateTime::from_parts(day.year(), day.month(), day.day(), time.hour(), time.minute(),
                                  time.second());
}

}  // namespace

ManualSaveServices& manual::manual_save_services() { return Session().State<ManualSaveServices>(); }

// Collects all that the save needs into the snapshot, leaving the sequence and key for VoqSave().
// A false return with an empty refusal ends the save without a text of its own; a filled refusal
// is shown by the caller.
bool frmManual_Document::read_document(Snapshot& s, std::string& refusal) {
  SessionContext& session = Session();
  DocumentHeader& h = s.header;
  HeaderColumns& x = s.columns;
  h.moviment_type = moviment_type_key();
  const std::optional<SaveMovementType> moty = save_movement_type(h.moviment_type);
  if (!moty) return false;  // no such movement type: nothing to save, nothing to say
  s.moty = *moty;
  s.outgoing = moty->tipo != "E";
  // The carrier, freight mode, emission type and order fields used further down are not set in
  // this method, so this call has to come before them.
  add_window_fields(s.header);

  h.company = session.CompanyCode;
  h.branch = branch_code();
  h.year = fmt::format("{:04d}", vb::Now().year());
  h.series = series_key();
  h.status = vb::Left(cboStatus.Text(), 1);
  // Only this status takes the number typed on the screen, zero-filled to ten digits (123 becomes
  // 0000000123), and stamps the printing time.
  if (h.status == "4") {
    h.number = Voq_Proc::ZeroFill(vb::Trim(txtNumero.Text()), 10);
    x.printed = vb::Now();
  }
  h.finalidade = cboFinalidade.ListIndex() >= 0 ? vb::Left(cboFinalidade.Text(), 1) : "";
  h.operacao = vb::Left(cboOperacao.Text(), 1);
  s.customer_recipient = !optFornecedor.Value();
  s.party = recipient_key();
  const std::string default_customer = Marn_Generic::GetSetting("CUSTOMER_DEFAULT");
  const PartyPlace place = party_place(s.customer_recipient, s.party);
  if (s.customer_recipient) {
    h.cust_fkey = s.party;
    // The default customer stands for unidentified buyers in this column, so its own phone is not
    // written.
    x.cust_phon = s.party == vb::Trim(default_customer) ? "" : place.phone;
  } else {
    // A supplier's document still needs a customer key, so it gets the default customer, and the
    // supplier goes into its own column.
    h.cust_fkey = default_customer;
    h.dist_fkey = s.party;
    x.cust_phon = place.phone;
  }
  h.cfop = cfop_by_place(*moty, place);
  x.clas_desc = moty->cfop_desc;
  h.name = perCliente.Description();
  h.docu_01 = txtCust_Docu_01.Text();
  h.docu_02 = vb::Trim(txtCust_Docu_02.Text());
  h.docu_03 = vb::Trim(txtCust_IP.Text());
  h.suframa = vb::Trim(txtSuframa.Text());
  // A seller's key carries the site code after the company, unlike the party keys, which have only
  // the company. An empty code leaves the seller unset.
  const std::string seller_prefix = h.company + session.SiteCode;
  if (!perSeller.Code().empty()) h.seller = seller_prefix + vb::Trim(perSeller.Code());
  if (!perSellerEfet.Code().empty()) h.seller_efet = seller_prefix + vb::Trim(perSellerEfet.Code());
  h.deli_adrr = vb::Trim(txtDeli_Adrr.Text());
  h.deli_numb = vb::Trim(txtDeli_Numb.Text());
  h.deli_comp = vb::Trim(txtDeli_Comp.Text());
  h.deli_neib = vb::Trim(txtDeli_Neib.Text());
  h.deli_city = vb::Trim(txtDeli_City.Text());
  h.deli_coun = vb::Trim(txtDeli_Country.Text());
  h.deli_stat = vb::Trim(cboDeli_Stat.Text());
  // ClipText gives the zip without its mask characters.
  h.deli_zip = mskDeli_Zip.ClipText();
  h.bill_adrr = vb::Trim(txtBill_Adrr.Text());
  h.bill_numb = vb::Trim(txtBill_Numb.Text());
  h.bill_comp = vb::Trim(txtBill_Comp.Text());
  h.bill_neib = vb::Trim(txtBill_Neib.Text());
  h.bill_city = vb::Trim(txtBill_City.Text());
  h.bill_coun = vb::Trim(txtBill_Country.Text());
  h.bill_stat = vb::Trim(cboBill_Stat.Text());
  h.bill_zip = mskBill_Zip.ClipText();
  // The issue is the emission day at the server's time; the exit day takes the same time.
  const vb::DateTime server_now = Marn_Generic::GetServerDate();
  h.emission = at_time_of(dtpEmissao.Value().value_or(server_now), server_now);
  // Without an exit date the field stays unset; the emission date, by contrast, falls back to the
  // server's.
  if (dtpSaida.Value()) h.exit = at_time_of(*dtpSaida.Value(), h.emission);
  h.memo = vb::Trim(txtMemo.Text());
  h.memo2 = vb::Trim(txtMemo2.Text());
  h.memo_interno = vb::Trim(txtMemo_Interno.Text());
  h.memo_fisco = vb::Trim(txtMemo_infAdFisco.Text());
  h.placa = vb::Trim(txtCarr_Placa.Text());
  // The plate's state counts only when it is a listed entry; any other text is written as empty.
  h.placa_uf = cboCarr_Placa_UF.ListIndex() >= 0 ? cboCarr_Placa_UF.Text() : "";
  h.especie = vb::Trim(cboCarr_Especie.Text());
  h.marca = vb::Trim(cboCarr_Marca.Text());
  h.peso_bruto = txtCarr_PesoBruto.Value();
  h.peso_liquido = txtCarr_PesoLiquido.Value();
  h.freight = Money::from_double(txtFrete.Value());
  h.insurance = Money::from_double(txtInsu_Valo.Value());
  h.expenses = Money::from_double(txtDespesas_Acessorias.Value());
  h.discount = Money::from_double(txtDisc_Valo.Value());
  // The sums are taken from the form's members and not recomputed here, so the totals must be up
  // to date before the save starts.
  const DocumentSums& t = document_sums_;
  h.total = document_total_;
  h.products = t.products;
  h.services = t.services;
  h.icms_base = t.icms_base;
  h.icms = t.icms;
  h.icms_st_base = t.st_base;
  h.icms_st = t.st;
  h.ipi_base = t.ipi_base;
  h.ipi = t.ipi;
  h.iss_base = t.iss_base;
  h.iss = t.iss;
  h.pis = t.pis;
  h.cofins = t.cofins;
  x.pis_base = withheld_.pis_base;
  x.cofins_base = withheld_.cofins_base;
  x.iss_ret = withheld_.iss;
  x.pis_ret = withheld_.pis;
  x.cofins_ret = withheld_.cofins;
  x.csll_ret = withheld_.csll;
  // The shares are percentages of the goods and services values: an ICMS base of 150.00 on
  // products of 200.00 gives 75. A zero divisor is replaced by 1, so a document with only services
  // does not divide by zero.
  if ((t.products + t.services) > Money()) {
    const double products = t.products.to_double(), services = t.services.to_double();
    x.icms_base_share = t.icms_base.to_double() / (products == 0 ? 1 : products) * 100;
    x.iss_base_share = t.iss_base.to_double() / (services == 0 ? 1 : services) * 100;
  }
  const SaveLookups looked = save_lookups(h.deli_city, h.deli_stat, h.bill_city, h.bill_stat,
                                          h.deli_coun, h.branch, h.series);
  x.city_ibge = looked.city_ibge;
  x.bill_ibge = looked.bill_ibge;
  x.bacen = looked.bacen;
  x.ie_st = looked.ie_st;
  // Only series of these two models get the electronic invoice columns. An empty emission type
  // becomes "1", and an environment setting other than "1" or "2" becomes "2".
  if (looked.series_model == "55" || looked.series_model == "65") {
    x.nfe_emission = h.emission_type.empty() ? "1" : h.emission_type;
    const std::string mode = Marn_Generic::GetSetting("NFE_MODO_OPERACAO", nullptr, h.branch);
    x.nfe_environment = mode == "1" || mode == "2" ? mode : "2";
  }
  x.nsu = session.BranchState == "SC";
  // Only a predefined plan stores a key, made of company and code. A custom plan, or an empty
  // description, stores an empty text.
  if (!perInstallmenting.Description().empty()) {
    if (optInstPredefinida.Value())
      x.installmenting = h.company + vb::Trim(perInstallmenting.Code());
    else if (optInstCustomizada.Value())
      x.installmenting = "";
  } else {
    x.installmenting = "";
  }
  x.installment_memo = h.invoice_memo;
  // The mode is first turned into its position in the list and then into its code; an empty mode
  // leaves the column at its default.
  if (!h.freight_mode.empty()) x.freight_code = freight_code(freight_position(h.freight_mode));
  x.carrier = !h.carrier.empty();
  x.carr_fkey = h.carrier;
  x.carr_adrr = h.carr_adrr;
  x.carr_numb = h.carr_numb;
  x.carr_comp = h.carr_comp;
  x.carr_zip = h.carr_zip;
  x.carr_neib = h.carr_neib;
  x.carr_city = h.carr_city;
  x.carr_stat = h.carr_stat;
  x.carr_docu_01 = h.carr_docu_01;
  x.carr_docu_02 = h.carr_docu_02;
  x.carr_qty = h.volume_quantity;
  x.carr_nume = h.volume_numbers;
  x.customer_order = h.order_customer;
  x.our_order = h.order_ours;
  x.customer_collects = h.customer_collects;
  // Val turns the operation's first character into a number, and an empty one into 0.
  x.final_consumer = static_cast<int>(vb::Val(h.operacao));

  s.warehouse = warehouse_key(cboAlmoxarifado);
  h.warehouse = s.warehouse;
  s.remittance_warehouse = warehouse_key(cboAlmx_Remessa);
  // A remittance needs both a movement type that controls them and a chosen remittance warehouse.
  s.remittance = moty->controle_remessas && cboAlmx_Remessa.ListIndex() >= 0;
  s.foreign_delivery = cboDeli_Stat.ListIndex() >= 0 && cboDeli_Stat.Text() == "EX";
  // Stock moves on the exit date, unless the setting locks it or no exit date is given; then the
  // server's time is used.
  s.movement_date = Marn_Generic::GetSetting("STOCK_LOCK_RETR") == "1" || !dtpSaida.Value()
                        ? server_now
                        : *dtpSaida.Value();
  // The items may refuse the save with a text, so they are read before the titles, which have no
  // such way out.
  if (!read_items(s, refusal)) return false;
  read_titles(s);
  return true;
}

// Returns true once the document is committed, even if a follow-up fails later. The key is handed
// out only on success, so a caller must not use it after false.
bool frmManual_Document::VoqSave(std::string& sRET_Nota_Pkey) {
  const ui::BusyPointer busy;
  const std::string source = Name() + ".VoqSave()";
  Snapshot s;
  std::string refusal;
  // A failed read is read again or given up whole: the header is never written without a
  // column it should have.
  for (bool read = false; !read;) {
    try {
      if (!read_document(s, refusal)) {
        if (!refusal.empty()) exclaim(refusal);
        return false;
      }
      read = true;
    } catch (const std::exception&) {
      if (Marn_Generic::HandleError(true, false, source) != Marn_Generic::kErrorRetry) return false;
      // A new snapshot keeps values from the interrupted read out of the next one.
      s = Snapshot{};
    }
  }
  DocumentHeader& h = s.header;
  // This prefix is the scope of the numbering: the sequence is drawn for a given company, branch,
  // year and series.
  const std::string prefix = h.company + h.branch + h.year + h.series;
  std::optional<SaveRefusal> refused;
  try {
    Marn_Generic::TransactionScope tx(source);
    try {
      // The key is built from the sequence as NextCode() returned it, and only then is the
      // sequence filled to eight digits for its column. Changing the order could change the key.
      h.sequence = Marn_Generic::NextCode("fiscal_document_out", prefix);
      h.key = prefix + h.sequence;
      h.sequence = Voq_Proc::ZeroFill(h.sequence, 8);
      write_document(s);
      // The optional step runs before the commit, so an exception from it undoes the document as
      // well.
      if (save_step) save_step();
      tx.commit();
    } catch (const SaveRefusal& r) {
      tx.rollback();
      refused = r;
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, source);
    // The transaction scope has already been destroyed when this handler runs. The reserved code
    // is given back on failure, refusal and success alike; an empty key means that none had been
    // drawn.
    if (!h.key.empty()) Marn_Generic::ReleaseCode("fiscal_document_out", h.key);
    return false;
  }
  if (!h.key.empty()) Marn_Generic::ReleaseCode("fiscal_document_out", h.key);
  if (refused) {
    show_refusal(*refused);
    return false;
  }
  sRET_Nota_Pkey = h.key;
  // The document is kept whatever befalls the follow-ups: their errors are only reported.
  try {
    follow_up(s);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, source);
  }
  return true;
}

std::function<void()> frmManual_Document::new_entry_opener() const {
  // The function captures nothing from the form, so it can still be called after the form has been
  // unloaded.
  return [] { Forms().get<frmManual_Document>().Show(); };
}

// Index 0 saves and offers a new entry; any other index saves, prints and closes. The questions
// are ordered so that a refusal at any of them leaves the items and totals untouched.
void frmManual_Document::cmdSave_Click(int index) {
  const std::string moty = moviment_type_key();
  if (!ValuesValidation()) return;
  const std::optional<MovementType> m = movement_type(moty);
  // Used when the user turns down a question: it removes the release event from the database and
  // forgets it, so it cannot serve a later save.
  const auto declined = [this] {
    // A release granted for this save goes with it.
    if (!validation_event_.empty())
      security::delete_event(Session().Connection(), validation_event_);
    validation_event_.clear();
  };
  if (rptDuplicatas.Records().Count() == 0 && m && m->gera_dupl &&
      !ask("O tipo de movimento escolhido solicita geração de duplicatas, mas nenhuma foi "
           "definida.\r\n\r\nConfirma essa posição?"))
    return declined();
  if (!ask("Confirma lançamento do documento?")) return declined();
  // The IPI move is undone when the save fails, so a second try starts from the same screen.
  std::optional<IpiState> before_move;
  // The question is asked only for a return with an IPI value, since the conditions are tested
  // from left to right.
  if (ipi_value_ > Money() && m && (m->devo || m->devo_compra) &&
      ask("Foi detectado destaque de %IPI em uma nota de devolução. Deseja mover o destaque de "
          "IPI para o campo de Despesas Acessórias?")) {
    IpiState state;
    for (int r = 0; r < rptItens.Records().Count(); ++r) {
      const ui::ReportRecord& row = rptItens.Records().Record(r);
      std::array<ItemCell, 3> cells;
      for (int c = 0; c < 3; ++c)
        cells[c] = {row.Item(kIpiCells[c]).Value(), row.Item(kIpiCells[c]).Caption()};
      state.cells.push_back(cells);
    }
    state.expenses = txtDespesas_Acessorias.Value();
    state.memo = txtMemo_infAdFisco.Text();
    // The state is complete before Mover_IPI_Despesas() changes the rows, the expenses and the
    // memo.
    before_move = std::move(state);
    Mover_IPI_Despesas();
  }
  std::string key;
  if (!VoqSave(key)) {
    // After a failed save the release event is kept, unlike after a declined question, so the user
    // can try again under it.
    exclaim("Não foi possível efetuar a operação!");
    if (before_move) {
      for (int r = 0;
           r < rptItens.Records().Count() && r < static_cast<int>(before_move->cells.size()); ++r) {
        ui::ReportRecord& row = rptItens.Records().Record(r);
        for (int c = 0; c < 3; ++c) {
          row.Item(kIpiCells[c]).SetValue(before_move->cells[r][c].value);
          row.Item(kIpiCells[c]).SetCaption(before_move->cells[r][c].caption);
        }
      }
      txtDespesas_Acessorias.SetValue(before_move->expenses);
      txtMemo_infAdFisco.SetText(before_move->memo);
      // The totals are worked out again from the restored cells, as the move had changed them.
      CalculaTotais(false);
    }
    return;
  }
  bSaved = true;
  // The event is forgotten without being deleted: it now belongs to a saved document.
  validation_event_.clear();
  if (index == 0) {
    const bool again = ask("Documento gerado com sucesso. Deseja efetuar novo lançamento?");
    // The opener is taken while the form still exists. After Unload() only local values are used.
    const std::function<void()> open_new = new_entry_opener();
    Unload();
    if (again) open_new();
    return;
  }
  if (fiscal::Cls_NotaFiscal::PrintDocument(key, false)) {
    // The preview opens only when printing reported success and the series has a report; the form
    // closes in either case.
    const std::string report = series_report(series_key());
    if (!vb::Trim(report).empty()) {
      const ui::BusyPointer busy;
      Cls_Crystal rpt;
      rpt.WindowTitle("Impressão de Documento Fiscal - PREVIEW");
      rpt.WindowState(2);
      rpt.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
      rpt.Report_Filename(report);
      rpt.SelectionFormula("{Fiscal_Document_Out.fiou_pkey} = " +
                           fiscal::formula_text(vb::Trim(key)));
      rpt.ShowReport(false, false, false);
      Marn_Generic::EndWork();
    }
  }
  Unload();
}

// The items' IPI goes into the accessory expenses, added to what they already held, with the
// IPI base noted in the fiscal memo.
void frmManual_Document::Mover_IPI_Despesas() {
  // The amounts are copied before the rows are emptied and the totals recalculated, so the
  // expenses and the memo both use the figures from before the move.
  const Money base = ipi_base_;
  const Money value = ipi_value_;
  for (int r = 0; r < rptItens.Records().Count(); ++r) {
    ui::ReportRecord& row = rptItens.Records().Record(r);
    // Rows without a positive IPI rate are passed over unchanged.
    if (number_of(row.Item(kIPI).Value()) <= 0) continue;
    row.Item(kIPI).SetValue(0.0);
    row.Item(kIPI).SetCaption(rate_text(0));
    for (int c : {static_cast<int>(kValorBCIPI), static_cast<int>(kValorIPI)}) {
      row.Item(c).SetValue(Money());
      row.Item(c).SetCaption(currency(Money()));
    }
  }
  // Expenses of 30.00 and an IPI of 15.00 give 45.00. The sum is made in Currency to avoid the
  // errors of binary fractions.
  txtDespesas_Acessorias.SetValue(
      (Money::from_double(txtDespesas_Acessorias.Value()) + value).to_double());
  std::string memo = txtMemo_infAdFisco.Text();
  if (!vb::Trim(memo).empty()) memo += ". ";
  txtMemo_infAdFisco.SetText(memo + "Base de Cálculo do IPI: " + currency(base) +
                             " conforme Art 254 Inciso 6o. RIPI/2010.");
  // read_document() copies the totals from the form's members, so they must reflect the move
  // before the save begins.
  CalculaTotais(false);
}

void frmManual_Document::Form_KeyPress(int& KeyAscii) {
  ui::Control* active = ActiveControl();
  if (active == nullptr) return;
  // Enter walks through the entry of a title: from the days to the due date, then to the value,
  // where it adds the title. In other controls it does nothing here.
  if (KeyAscii == 13) {
    if (active == &txtDias)
      Voq_Proc::SafeSetFocus(&dtpDueDate);
    else if (active == &dtpDueDate)
      Voq_Proc::SafeSetFocus(&txtValor);
    else if (active == &txtValor)
      cmdAdd_Click();
  } else if (KeyAscii == 27) {
    if (active == &dtpEmissao)
      Voq_Proc::SafeSetFocus(&txtDias);
    else if (active == &txtValor)
      Voq_Proc::SafeSetFocus(&dtpDueDate);
  }
}

bool frmManual_Document::confirm_close() {
  // After a successful save the question is skipped, because the flag is tested first.
  return bSaved || ask("Confirma fechamento da tela? Os dados não salvos serão perdidos.");
}

void frmManual_Document::cmdCancelar_Click() {
  // The question is asked here because an unload from code passes Form_QueryUnload() without one.
  if (confirm_close()) Unload();
}

// The user's closings (the close box, the main window's) ask here; the program's own closings
// ask first where they may lose work (cancel, reopening the form for another document).
void frmManual_Document::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode == ui::vbFormCode) return;
  // A nonzero Cancel keeps the form open with its data.
  if (!confirm_close()) Cancel = 1;
}

void frmManual_Document::Form_Unload(int& Cancel) {
  (void)Cancel;
  // The item dialog's instance goes with the form, so its next use starts afresh.
  if (const auto& closed = manual_document_dialogs().form_closed) closed();
}

}  // namespace invoicing
