// The SISPAG (Itaú supplier payments) file in the CNAB 240 layout, both ways.
// Sending: the file object holds batches of transfers (segment A, a credit to the payee's
// account) and of boleto payments (segment J, a boleto paid by its bar code), each batch its
// detail records, and writes the whole text: file header, the transfer batches in the order
// added, the boleto batches in the order added, file trailer, lines joined by CR LF (no line
// end after the trailer). Every field is fitted to its width by the rule of the CNAB 400
// records (Cls_CNAB400::Formatar_Campo).
// Returns: the listing of a return file's payments by segment and the registration of one
// payable's answer. A payment reported as made ("00") is posted once: a title already settled,
// or listed twice, is recorded no further; the return row keeps the bank's occurrence.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::banking {

// An amount as its absolute value in cents, rounded to two decimals ("1234.5" -> "123450").
std::string sispag_cents(vb::Currency amount);
// "ddMMyyyy"; empty for no date.
std::string sispag_date(const std::optional<vb::DateTime>& day);

// The company data of a branch that the headers carry (its `site` row).
struct SispagCompany {
  std::string cnpj, name, address, number, complement, city, zip, state;
};

// A transfer: one detail record of segment A.
class Cls_CNAB_Sispag_ITAU_Segmento_A {
 public:
  std::string Finalidade_Ted, Finalidade_Doc, CPF_CNPJ_Favorecido;
  std::optional<vb::DateTime> Data_Pagamento;
  std::string Topa_Pkey, Nome_Favorecido, Conta_DAC_Favorecido, Conta_SEM_DAC_Favorecido,
      Agencia_Favorecido, Forma_Pagamento, Codigo_Banco_Favorecido;
  int Numero_Sequencial_Registro = 0;
  std::string Codigo_Lote;
  vb::Currency Valor;

  std::string Gerar_Registro() const;
  // Positions 24-43: the payee's agency and account, by the payee's bank.
  std::string payee_account() const;
};

// A boleto payment: one detail record of segment J.
class Cls_CNAB_Sispag_ITAU_Segmento_J {
 public:
  std::string Codigo_Lote;
  int Numero_Sequencial_Registro = 0;
  std::string Nome_Favorecido, Codigo_Barras;
  std::optional<vb::DateTime> Data_Vencimento;
  vb::Currency Valor_Titulo, Valor_Desconto, Valor_Acrescimos, Valor_Pagamento;
  std::optional<vb::DateTime> Data_Pagamento;
  std::string Topa_Pkey;

  std::string Gerar_Registro() const;
};

// What the two kinds of batch share: the debited account, the branch whose company data the
// header carries, the payment form and type, the batch number.
class SispagBatch {
 public:
  std::string Conta_Debitada_DAC, Conta_Debitada, Agencia_Debitada, Filial, Forma_Pagamento,
      Tipo_Pagamento;
  int Codigo_Lote = 0;

 protected:
  // `layout` "040" (transfers) or "030" (boletos); `service` the four characters at 33-36.
  std::string header(const SispagCompany& company, const char* layout, const char* service) const;
  std::string trailer(std::size_t details, vb::Currency total) const;
};

class Cls_CNAB_Sispag_ITAU_Lote_A : public SispagBatch {
 public:
  void Adicionar_Segmento_A(std::shared_ptr<Cls_CNAB_Sispag_ITAU_Segmento_A> record);
  // Header, detail records and trailer; `company` is the batch branch's data.
  std::string Gerar_Registro(const SispagCompany& company) const;
  const std::vector<std::shared_ptr<Cls_CNAB_Sispag_ITAU_Segmento_A>>& records() const {
    return records_;
  }

 private:
  std::vector<std::shared_ptr<Cls_CNAB_Sispag_ITAU_Segmento_A>> records_;
};

class Cls_CNAB_Sispag_ITAU_Lote_J : public SispagBatch {
 public:
  void Adicionar_Segmento_J(std::shared_ptr<Cls_CNAB_Sispag_ITAU_Segmento_J> record);
  std::string Gerar_Registro(const SispagCompany& company) const;
  const std::vector<std::shared_ptr<Cls_CNAB_Sispag_ITAU_Segmento_J>>& records() const {
    return records_;
  }

 private:
  std::vector<std::shared_ptr<Cls_CNAB_Sispag_ITAU_Segmento_J>> records_;
};

struct SispagLine {
  std::string title_key;
  std::string document;
  std::string supplier;
  std::string pay_date;    // "yyyy-mm-dd"; empty when the file's date is not a date
  std::string occurrence;  // the first two-character code
  std::string occurrence_text;
};

enum class SispagResult { Recorded, Paid, AlreadyPaid, Failed };

class Cls_CNAB_Sispag_Itau {
 public:
  Cls_CNAB_Sispag_Itau();
  explicit Cls_CNAB_Sispag_Itau(db::Connection& conn) : conn_(&conn) {}

  // The branch whose company data the file header carries; the debited account.
  std::string Filial, Agencia_Debitada, Conta_Debitada, Conta_Debitada_DAC;
  // Batches are kept by reference: a change made after adding shows in the file.
  void Adicionar_Lote_A(std::shared_ptr<Cls_CNAB_Sispag_ITAU_Lote_A> batch);
  void Adicionar_Lote_J(std::shared_ptr<Cls_CNAB_Sispag_ITAU_Lote_J> batch);
  // The whole file, built again at each call; the header's date and time are the clock's now.
  std::string Gerar_Arquivo();

  // The payments of a return file whose title the system knows, in file order.
  std::vector<SispagLine> list_content(const std::string& content);

  // Records the bank's answer for the title and, for "00", posts the payment out of the
  // account and the title's settlement, in one transaction. `error` says why it failed.
  SispagResult Registrar_Retorno(const std::string& topa_pkey, const std::string& pay_date,
                                 const std::string& mofi_pkey, const std::string& occurrence,
                                 const std::string& bacc_pkey, std::string& error);

 private:
  std::string Gerar_Header_Arquivo(const SispagCompany& company) const;
  std::string Gerar_Trailer_Arquivo() const;

  db::Connection* conn_;
  std::vector<std::shared_ptr<Cls_CNAB_Sispag_ITAU_Lote_A>> batches_a_;
  std::vector<std::shared_ptr<Cls_CNAB_Sispag_ITAU_Lote_J>> batches_j_;
};

}  // namespace finance::banking
