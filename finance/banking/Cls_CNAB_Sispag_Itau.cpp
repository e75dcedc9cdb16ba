/*
 * Reads the answers of an Itaú SISPAG return file and settles the payables they report as paid.
 * list_content turns the text into lines and posts nothing; Registrar_Retorno handles one payable
 * per call, with the key, date and occurrence passed in by the caller. Both reach the database
 * through SispagStore on the one connection the object holds, and the bank and title movements go
 * through Cls_FinanceMoviment on that same connection, so one transaction covers them.
 */
#include "finance/banking/Cls_CNAB_Sispag_Itau.h"

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "finance/banking/cls_Bank_Services.h"
#include "finance/banking/cnab400_return.h"
#include "finance/banking/sispag_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace finance::banking {

namespace {

// "DDMMYYYY" as "yyyy-mm-dd"; empty when it is no date.
std::string payment_date(const std::string& raw) {
  // The length test comes first because the fixed substr offsets need all eight characters, and
  // the digit test must pass before std::stoi, which would throw on letters. Day 31 of month 02
  // has only digits and is still refused by try_from_parts.
  if (raw.size() != 8) return {};
  const std::string iso = raw.substr(4, 4) + "-" + raw.substr(2, 2) + "-" + raw.substr(0, 2);
  for (char c : raw)
    if (c < '0' || c > '9') return {};
  if (!vb::DateTime::try_from_parts(std::stoi(raw.substr(4, 4)), std::stoi(raw.substr(2, 2)),
                                    std::stoi(raw.substr(0, 2))))
    return {};
  return iso;
}

}  // namespace

Cls_CNAB_Sispag_Itau::Cls_CNAB_Sispag_Itau() : conn_(&Session().Connection()) {}

std::vector<SispagLine> Cls_CNAB_Sispag_Itau::list_content(const std::string& content) {
  using cnab400::column;
  SispagStore store(*conn_);
  std::vector<SispagLine> out;
  for (const std::string& line : cls_Bank_Services::split_lines(content)) {
    const std::string segment = column(line, 14, 1);
    // Segment J pays a boleto by its bar code, segment A a transfer; each carries the payable's
    // key, zero-filled, in the company's number field.
    std::string key, date;
    if (segment == "J") {
      // Position 188 skips the first five characters of the 20-character key field that the sent
      // record has at 183-202, which leaves its last 15 digits.
      key = column(line, 188, 15);
      date = column(line, 145, 8);
    } else if (segment == "A") {
      key = column(line, 79, 15);
      // The date is read at 155, which the sent record fills with zeros, not at 94, where that
      // record has the requested payment date.
      date = column(line, 155, 8);
    } else {
      continue;
    }
    if (vb::Trim(key).empty()) continue;
    auto title = store.listed(key);
    // A transfer sent from here carries the key left-aligned in its 20-character field.
    if (!title && segment == "A") title = store.listed(vb::Trim(column(line, 74, 20)));
    if (!title) continue;
    SispagLine l;
    l.title_key = (*title)[0];
    l.document = (*title)[1];
    l.supplier = (*title)[2];
    l.pay_date = payment_date(date);
    l.occurrence = column(line, 231, 2);
    l.occurrence_text = store.occurrence_text(l.occurrence);
    out.push_back(std::move(l));
  }
  return out;
}

SispagResult Cls_CNAB_Sispag_Itau::Registrar_Retorno(
    const std::string& topa_pkey, const std::string& pay_date, const std::string& mofi_pkey,
    const std::string& occurrence, const std::string& bacc_pkey, std::string& error) {
  // This right blocks: a user who has it is refused.
  if (Cls_Security().HasFunctionAcess("BLOQUEAR BOTÃO MOVIMENTAR")) {
    error = "Você não tem permissão para processar arquivos de retorno bancário.";
    return SispagResult::Failed;
  }
  const std::optional<vb::DateTime> day = vb::parse_date(pay_date);
  if (pay_date.empty() || !day) {
    error = "A data de pagamento do arquivo é inválida.";
    return SispagResult::Failed;
  }
  try {
    SispagStore store(*conn_);
    Marn_Generic::TransactionScope tx(*conn_, "Cls_CNAB_Sispag_Itau.Registrar_Retorno()");
    const std::optional<SispagTitle> t = store.lock(topa_pkey);
    if (!t) {
      error = "O título não tem dados de pagamento SISPAG ou fornecedor.";
      return SispagResult::Failed;
    }
    // A code other than "00" only stores the bank's answer and commits; no money is moved.
    if (occurrence != "00") {
      store.add_return(*t, *day, occurrence);
      tx.commit();
      return SispagResult::Recorded;
    }
    // A payment already posted (the title settled, listed twice, or a return read again) is
    // not posted again.
    if (t->net <= vb::Currency() || store.paid_before(t->key)) return SispagResult::AlreadyPaid;
    store.add_return(*t, *day, occurrence);
    // A net of 1000.00 with discounts of 50.00 and additions of 12.50 posts 962.50; both movements
    // below take this same amount.
    const vb::Currency payment = t->net - t->discounts + t->additions;
    Cls_FinanceMoviment fm(*conn_);
    BankMovement b;
    b.bConciliado = true;
    b.sDataBase = *day;
    b.sBacc_Fkey = vb::Trim(bacc_pkey);
    b.sDocumento = vb::Trim(t->document);
    b.cValor = payment;
    b.Natureza = 2;
    b.sHistorico = "BAIXA SISPAG REF. DOCTO [" + vb::Trim(t->document) + "] DE [" +
                   t->supplier_code + "-" + t->supplier_alias + "]";
    std::string bank_key;
    // The bank movement goes first because its key, returned in bank_key, links the title movement
    // to it. If either fails, the method returns before tx.commit(), so the return row added above
    // is not committed either.
    bool posted = fm.Add_Bank_Moviment(b, bank_key);
    if (posted) {
      TitleMovement m;
      m.MovimentType = 1;
      m.FinanceCode = mofi_pkey;
      m.AccountPkey = t->key;
      m.BankMovimentPkey = vb::Trim(bank_key);
      m.Value = payment;
      m.DateOperation = *day;
      posted = fm.Add_Account_Moviment(m, false);
    }
    if (!posted) {
      error = "Ocorreu uma falha ao tentar lançar o movimento.";
      return SispagResult::Failed;
    }
    tx.commit();
    return SispagResult::Paid;
  } catch (const std::exception& e) {
    error = std::string("Ocorreu uma falha ao tentar lançar o movimento.\n\n") + e.what();
    return SispagResult::Failed;
  }
}

}  // namespace finance::banking
