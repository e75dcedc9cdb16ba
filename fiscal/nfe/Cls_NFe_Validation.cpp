#include "fiscal/nfe/Cls_NFe_Validation.h"

#include <algorithm>

#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_ie.h"
#include "fiscal/nfe/xml/nfe_document_xml.h"
#include "fiscal/nfe/xml/nfe_schema_validator.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace fiscal {
namespace {

constexpr int kCritical = 2;
constexpr std::size_t kSchemaMessages = 15;  // the rest are summed up in one line
constexpr const char* kStates =
    "AC;AL;AP;AM;BA;CE;DF;ES;GO;MA;MT;MS;MG;PA;PB;PR;PE;PI;RJ;RS;RN;RO;RR;SC;SE;SP;TO;EX";
constexpr const char* kConsumer = "01000000";

std::string field(db::Recordset& rs, const char* name) {
  return vb::Trim(rs.Fields(name).Value().text_or_empty());
}

// Accepted as the state text holds it: "S" passes, as "SP" and "SC" hold it.
bool accepted_state(const std::string& s) {
  return !s.empty() && std::string_view(kStates).find(s) != std::string_view::npos;
}

std::string digits(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

}  // namespace

// Both loaders name their columns alike, so one reading fills the snapshot.
void Cls_NFe_Validation::load(db::Recordset& rs) {
  model_55_ = field(rs, "modelo") == "55";
  name_ = field(rs, "name");
  state_ = vb::UCase(field(rs, "state"));
  customer_ = field(rs, "customer");
  entity_ = field(rs, "cust_is___ente");
  docu_01_ = field(rs, "cust_docu_01");
  docu_02_ = field(rs, "cust_docu_02");
  district_ = field(rs, "cust_neib");
  number_ = field(rs, "cust_numb");
  city_ = field(rs, "cust_city");
  country_ = field(rs, "cust_coun");
  carrier_ = field(rs, "carrier");
  carrier_docu_01_ = field(rs, "carrier_docu_01");
  carrier_docu_02_ = field(rs, "carrier_docu_02");
  carrier_entity_ = field(rs, "carr_is___ente");
  carrier_state_ = field(rs, "carr_stat");
}

constexpr const char* kCustomerColumns =
    " c.cust_is___ente, c.cust_docu_01, c.cust_docu_02, c.cust_neib, c.cust_numb, c.cust_city,"
    " c.cust_coun, t.carr_is___ente, t.carr_stat,";

void Cls_NFe_Validation::VoqLoad_SellOrder(const std::string& sVivi_Pkey) {
  from_sell_order_ = true;
  from_fiou_ = false;
  db::Recordset rs = Session().Connection().open(
      std::string("SELECT c.cust_desc AS name, c.cust_cuty_fkey, c.cust_status, c.cust_stat AS"
                  " state, c.cust_pkey AS customer,") +
          kCustomerColumns +
          " v.vivi_carr_fkey AS carrier, v.vivi_carr_docu_01 AS carrier_docu_01,"
          " v.vivi_carr_docu_02 AS carrier_docu_02, (SELECT btrim(seri_modelo) FROM Fiscal_Series"
          " WHERE seri_pkey = v.vivi_seri) AS modelo FROM Customer c"
          " JOIN Sell_Order v ON c.cust_pkey = v.vivi_cust_fkey"
          " LEFT JOIN Carrier t ON v.vivi_carr_fkey = t.carr_pkey WHERE v.vivi_pkey = $1",
      {db::Value(sVivi_Pkey)});
  if (rs.EOF_()) return;
  load(rs);
  customer_type_ = field(rs, "cust_cuty_fkey");
  status_ = field(rs, "cust_status");
  shipment_place_.clear();
  shipment_state_.clear();
}

void Cls_NFe_Validation::VoqLoad_Fiou(const std::string& sFiou_Pkey) {
  from_sell_order_ = false;
  from_fiou_ = true;
  customer_type_.clear();
  status_.clear();
  db::Recordset rs = Session().Connection().open(
      std::string("SELECT d.fiou_cust_desc AS name, d.fiou_deli_stat AS state, d.fiou_cust_fkey"
                  " AS customer,") +
          kCustomerColumns +
          " d.fiou_carr_fkey AS carrier, t.carr_docu_01 AS carrier_docu_01, t.carr_docu_02 AS"
          " carrier_docu_02, d.fiou_ex_local_embarque, d.fiou_ex_uf_embarque,"
          " btrim(s.seri_modelo) AS modelo FROM Fiscal_Document_Out d"
          " LEFT JOIN Customer c ON c.cust_pkey = d.fiou_cust_fkey"
          " LEFT JOIN Carrier t ON t.carr_pkey = d.fiou_carr_fkey"
          " LEFT JOIN Fiscal_Series s ON s.seri_pkey = d.fiou_seri WHERE d.fiou_pkey = $1",
      {db::Value(sFiou_Pkey)});
  if (rs.EOF_()) return;
  load(rs);
  shipment_place_ = field(rs, "fiou_ex_local_embarque");
  shipment_state_ = vb::UCase(field(rs, "fiou_ex_uf_embarque"));
}

bool Cls_NFe_Validation::Validate(Cls_Security& sec) const {
  db::Connection& conn = Session().Connection();
  const auto add = [&](const std::string& message) { sec.AddPendencia(message, kCritical); };
  const bool abroad = state_ == "EX";

  const long length = vb::Len(name_);
  if (model_55_ && (length < 2 || length > 60))
    add("O Nome ou Razão Social do destinatário precisa ter entre 2 e 60 caracteres na NF-e. O "
        "tamanho atual é de " +
        std::to_string(length) + " caracteres.");
  if (from_sell_order_ && !customer_type_.empty()) {
    db::Recordset rs =
        conn.open("SELECT coalesce(cuty_faturamento, 0) FROM Customer_Type WHERE cuty_pkey = $1",
                  {db::Value(customer_type_)});
    if (rs.EOF_() || rs.Fields(0).Value().to_long() == 0)
      add("O Tipo de Cliente definido em seu cadastro proíbe o faturamento. Altere o tipo de "
          "cliente para um tipo liberado ou então reveja a configuração do tipo atual.");
  }
  if (status_ == "10") add("O cliente encontra-se inativo e não pode ser utilizado.");
  if (!accepted_state(state_)) add("A UF do destinatário é inválida (UF: " + state_ + ")");
  if (customer_ != kConsumer && !abroad) {
    if (entity_ == "0" && !Marn_Generic::IsValidCPF(db::Value(digits(docu_01_))))
      add("O CPF do destinatário é inválido.");
    if (entity_ == "1" && !Marn_Generic::IsValidCNPJ(db::Value(digits(docu_01_))))
      add("O CNPJ do destinatário é inválido.");
  }
  if (!abroad && entity_ == "1" &&
      !Voq_Proc::ValidateIE(db::Value(vb::Left(state_, 2)), db::Value(docu_02_)))
    add("A IE do destinatário é inválida para o estado de " + state_ + ".");
  if (district_.empty()) add("O bairro do destinatário não foi preenchido.");
  if (number_.empty()) add("O número do endereço do destinatário não foi preenchido.");
  if (!abroad) {
    db::Recordset rs = conn.open(
        "SELECT count(*) FROM Cities JOIN State_Province ON city_uf_ibge_code = stap_ibge_code"
        " WHERE city_desc = $1 AND stap_alia = $2",
        {db::Value(city_), db::Value(state_)});
    if (rs.Fields(0).Value().to_long() == 0)
      add("A cidade do destinatário \"" + city_ +
          "\" não foi encontrada na tabela de municípios do IBGE para a UF \"" + state_ + "\".");
  }
  {
    db::Recordset rs = conn.open(
        "SELECT btrim(coun_codigo_bacen) FROM Country WHERE coun_desc = $1 ORDER BY coun_pkey"
        " LIMIT 1",
        {db::Value(country_)});
    if (rs.EOF_() || rs.Fields(0).Value().text_or_empty().empty())
      add("O país comercial \"" + country_ +
          "\" deste destinatário não consta na relação do Banco Central do Brasil (BACEN).");
  }
  if (!carrier_.empty() && !carrier_docu_01_.empty()) {
    if (carrier_entity_ == "0" && !Marn_Generic::IsValidCPF(db::Value(digits(carrier_docu_01_))))
      add("O CPF da transportadora é inválido.");
    if (carrier_entity_ == "1" && !Marn_Generic::IsValidCNPJ(db::Value(digits(carrier_docu_01_))))
      add("O CNPJ da transportadora é inválido.");
  }
  if (!carrier_.empty() && !carrier_docu_02_.empty() && carrier_entity_ == "1" &&
      !Voq_Proc::ValidateIE(db::Value(carrier_state_), db::Value(carrier_docu_02_)))
    add("A IE da transportadora é inválida para o estado de " + carrier_state_ + ".");
  if (!carrier_state_.empty() && !accepted_state(carrier_state_))
    add("A UF da transportadora é inválida (UF: " + carrier_state_ + ")");
  if (abroad && from_fiou_) {
    if (!accepted_state(shipment_state_))
      add("A UF do Local de Embarque é inválida ou não está preenchida.");
    if (shipment_place_.empty())
      add("A operação é de exportação mas o Local de Embarque não foi especificado.");
  }
  return sec.CountPendencias() == 0;
}

bool Cls_NFe_Validation::Validate_XML(const std::string& sFiou_Pkey, Cls_Security& sec) {
  const nfe::xml::NfeXmlResult built =
      nfe::xml::build_document_nfe(Session().Connection(), sFiou_Pkey);
  for (const std::string& problem : built.problems) sec.AddPendencia(problem, kCritical);
  if (built.xml.empty()) return built.problems.empty();
  const nfe::xml::ValidationResult checked = nfe::xml::validate_unsigned(built.xml);
  const std::size_t shown = std::min(checked.errors.size(), kSchemaMessages);
  for (std::size_t i = 0; i < shown; ++i) sec.AddPendencia(checked.errors[i].message, kCritical);
  if (checked.errors.size() > shown)
    sec.AddPendencia(
        "... e mais " + std::to_string(checked.errors.size() - shown) + " erro(s) no XML da NF-e.",
        kCritical);
  return built.problems.empty() && checked.valid();
}

}  // namespace fiscal
