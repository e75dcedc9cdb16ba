// The SISPAG payment file: records of 240 characters, every field fitted by the CNAB rule.
#include <fmt/format.h>

#include "finance/banking/Cls_CNAB400.h"
#include "finance/banking/Cls_CNAB_Sispag_Itau.h"
#include "finance/banking/sispag_store.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace finance::banking {

namespace {

constexpr const char* kBank = "341";
constexpr const char* kLineEnd = "\r\n";

// The fields of the records below are built with N or T, so a record's length is the sum of its
// widths, and one changed width shifts all the fields after it.
std::string N(const std::string& value, int width) {
  return Cls_CNAB400::Formatar_Campo(value, width, 1);
}
std::string T(const std::string& value, int width) {
  return Cls_CNAB400::Formatar_Campo(value, width, 0);
}
std::string blanks(int width) { return T(" ", width); }
std::string zeros(int width) { return N("0", width); }
std::string lot(int number) { return N(std::to_string(number), 4); }
std::string two_digits(int n) { return fmt::format("{:02d}", n); }

}  // namespace

// The sign and the point are dropped so that only digits reach the number field: -12.30 gives
// "1230".
std::string sispag_cents(vb::Currency amount) {
  std::string text = amount.to_fixed(2);
  std::erase_if(text, [](char c) { return c == '-' || c == '.'; });
  return text;
}

// For a missing date the empty text becomes eight zeros once N fits it to its width.
std::string sispag_date(const std::optional<vb::DateTime>& day) {
  if (!day) return {};
  return two_digits(day->day()) + two_digits(day->month()) + std::to_string(day->year());
}

std::string Cls_CNAB_Sispag_ITAU_Segmento_A::payee_account() const {
  std::string out;
  if (Codigo_Banco_Favorecido == "341" || Codigo_Banco_Favorecido == "409") {
    // Forms "10" (cheque payment) and "02" (order of payment) carry no payee account.
    const bool no_account = Forma_Pagamento == "10" || Forma_Pagamento == "02";
    // The parts add up to 20 characters: agency 1234, account 56789 and digit 0 give "01234
    // 000000056789 0". The two forms without an account put zeros in its place, so the length
    // stays the same.
    out = "0" + N(Agencia_Favorecido, 4) + " " + "000000" +
          (no_account ? std::string("000000") : N(Conta_SEM_DAC_Favorecido, 6)) + " " +
          (no_account ? std::string("0") : N(Conta_DAC_Favorecido, 1));
  } else {
    // Agency and account take 18 characters and leave two for the check digit. A single digit goes
    // in the last one after a blank, two digits fill both, and with any other length T leaves both
    // blank. Agency 1234, account 98765 and digits 12 give "01234 00000009876512".
    out = N(Agencia_Favorecido, 5) + " " + N(Conta_SEM_DAC_Favorecido, 12);
    if (Conta_DAC_Favorecido.size() == 1)
      out += " " + Conta_DAC_Favorecido;
    else if (Conta_DAC_Favorecido.size() == 2)
      out += Conta_DAC_Favorecido;
  }
  return T(out, 20);
}

std::string Cls_CNAB_Sispag_ITAU_Segmento_A::Gerar_Registro() const {
  std::string r;
  // The batch number and sequence number are written as the caller set them on the record; adding
  // it to a batch numbers nothing, so the caller must keep them in step with the batch header.
  r += N(kBank, 3) + N(Codigo_Lote, 4) + N("3", 1) +
       N(std::to_string(Numero_Sequencial_Registro), 5);
  r += N("A", 1) + zeros(3) + zeros(3) + N(Codigo_Banco_Favorecido, 3) + payee_account();
  // The payable's key is a text here, left-aligned at positions 74-93; list_content falls back to
  // this whole field when the zero-filled reading finds no title.
  r += T(Nome_Favorecido, 30) + T(Topa_Pkey, 20) + N(sispag_date(Data_Pagamento), 8) + T("009", 3);
  r += zeros(8) + zeros(7) + N(sispag_cents(Valor), 15) + blanks(15) + blanks(5) + zeros(8);
  r += zeros(15) + blanks(18) + blanks(2) + zeros(6) + N(CPF_CNPJ_Favorecido, 14);
  // Each purpose code is written just for its own payment forms. The other forms get blanks of the
  // same width, which keeps the record at 240 characters.
  r += Forma_Pagamento == "03" ? T(Finalidade_Doc, 2) : blanks(2);
  r += Forma_Pagamento == "41" || Forma_Pagamento == "43" ? T(Finalidade_Ted, 5) : blanks(5);
  r += blanks(5) + T("0", 1) + blanks(10);
  return r;
}

std::string Cls_CNAB_Sispag_ITAU_Segmento_J::Gerar_Registro() const {
  std::string r;
  r += N(kBank, 3) + N(Codigo_Lote, 4) + N("3", 1) +
       N(std::to_string(Numero_Sequencial_Registro), 5);
  r += N("J", 1) + zeros(3) + N(Codigo_Barras, 44) + T(Nome_Favorecido, 30);
  r += N(sispag_date(Data_Vencimento), 8) + N(sispag_cents(Valor_Titulo), 15);
  r += N(sispag_cents(Valor_Desconto), 15) + N(sispag_cents(Valor_Acrescimos), 15);
  r += N(sispag_date(Data_Pagamento), 8) + N(sispag_cents(Valor_Pagamento), 15) + zeros(15);
  // Unlike in segment A the key is a number field, zero-filled at positions 183-202; list_content
  // reads its last 15 digits back from 188.
  r += N(Topa_Pkey, 20) + blanks(13) + blanks(15) + blanks(10);
  return r;
}

std::string SispagBatch::header(const SispagCompany& c, const char* layout,
                                const char* service) const {
  std::string r;
  r += N(kBank, 3) + lot(Codigo_Lote) + N("1", 1) + T("C", 1) + N(Tipo_Pagamento, 2);
  r += N(Forma_Pagamento, 2) + T(layout, 3) + blanks(1) + T("2", 1) + N(c.cnpj, 14);
  // Both branches fill positions 33-52, so an empty service leaves the account fields where they
  // are. The pointer itself must not be null, since its first character is read.
  r += service[0] != '\0' ? T(service, 4) + blanks(16) : blanks(20);
  r += N(Agencia_Debitada, 5) + blanks(1) + N(Conta_Debitada, 12) + blanks(1);
  r += N(Conta_Debitada_DAC, 1) + T(c.name, 30) + blanks(30) + blanks(10) + T(c.address, 30);
  r += N(c.number, 5) + T(c.complement, 15) + T(c.city, 20) + N(c.zip, 8) + T(c.state, 2);
  r += blanks(8) + blanks(10);
  return r;
}

std::string SispagBatch::trailer(std::size_t details, vb::Currency total) const {
  // The record count includes the batch's own header and trailer: five details give "000007".
  return N(kBank, 3) + lot(Codigo_Lote) + N("5", 1) + blanks(9) +
         N(std::to_string(details + 2), 6) + N(sispag_cents(total), 18) + zeros(18) + blanks(171) +
         blanks(10);
}

void Cls_CNAB_Sispag_ITAU_Lote_A::Adicionar_Segmento_A(
    std::shared_ptr<Cls_CNAB_Sispag_ITAU_Segmento_A> record) {
  records_.push_back(std::move(record));
}

std::string Cls_CNAB_Sispag_ITAU_Lote_A::Gerar_Registro(const SispagCompany& company) const {
  std::string text = header(company, "040", "1707") + kLineEnd;
  vb::Currency total;
  // The records are shared with the caller and read at each call, so the total always matches the
  // amounts written in the same pass.
  for (const auto& r : records_) {
    text += r->Gerar_Registro() + kLineEnd;
    total += r->Valor;
  }
  return text + trailer(records_.size(), total);
}

void Cls_CNAB_Sispag_ITAU_Lote_J::Adicionar_Segmento_J(
    std::shared_ptr<Cls_CNAB_Sispag_ITAU_Segmento_J> record) {
  records_.push_back(std::move(record));
}

std::string Cls_CNAB_Sispag_ITAU_Lote_J::Gerar_Registro(const SispagCompany& company) const {
  std::string text = header(company, "030", "") + kLineEnd;
  vb::Currency total;
  for (const auto& r : records_) {
    text += r->Gerar_Registro() + kLineEnd;
    // The trailer sums the amounts to be paid, not the face values: a boleto of 100.00 paid at
    // 95.00 adds 95.00.
    total += r->Valor_Pagamento;
  }
  return text + trailer(records_.size(), total);
}

void Cls_CNAB_Sispag_Itau::Adicionar_Lote_A(std::shared_ptr<Cls_CNAB_Sispag_ITAU_Lote_A> batch) {
  batches_a_.push_back(std::move(batch));
}

void Cls_CNAB_Sispag_Itau::Adicionar_Lote_J(std::shared_ptr<Cls_CNAB_Sispag_ITAU_Lote_J> batch) {
  batches_j_.push_back(std::move(batch));
}

std::string Cls_CNAB_Sispag_Itau::Gerar_Header_Arquivo(const SispagCompany& c) const {
  // The clock is read once, so that the date and the time of the header belong to the same moment
  // even around midnight.
  const vb::DateTime now = vb::Now();
  std::string r;
  r += N(kBank, 3) + N("0000", 4) + N("0", 1) + blanks(6) + N("081", 3) + N("2", 1);
  r += N(c.cnpj, 14) + blanks(20) + N(Agencia_Debitada, 5) + blanks(1) + N(Conta_Debitada, 12);
  r += blanks(1) + N(Conta_Debitada_DAC, 1) + T(c.name, 30) + T("BANCO ITAU", 30) + blanks(10);
  r += N("1", 1) + N(sispag_date(now), 8);
  r += N(two_digits(now.hour()) + two_digits(now.minute()) + two_digits(now.second()), 6);
  r += zeros(9) + zeros(5) + blanks(69);
  return r;
}

std::string Cls_CNAB_Sispag_Itau::Gerar_Trailer_Arquivo() const {
  // Transfer and boleto batches are counted together, an empty batch included.
  const std::size_t batches = batches_a_.size() + batches_j_.size();
  return N(kBank, 3) + N("9999", 4) + N("9", 1) + blanks(9) + N(std::to_string(batches), 6) +
         N(std::to_string(3 * batches + 2), 6) + blanks(211);
}

std::string Cls_CNAB_Sispag_Itau::Gerar_Arquivo() {
  SispagStore store(*conn_);
  std::string text = Gerar_Header_Arquivo(store.company(Filial)) + kLineEnd;
  // Company data is looked up by each batch's own branch, which may differ from the branch of the
  // file header. A batch's text ends at its trailer without a line end, so the line end is added
  // here.
  for (const auto& b : batches_a_) text += b->Gerar_Registro(store.company(b->Filial)) + kLineEnd;
  for (const auto& b : batches_j_) text += b->Gerar_Registro(store.company(b->Filial)) + kLineEnd;
  return text + Gerar_Trailer_Arquivo();
}

}  // namespace finance::banking
