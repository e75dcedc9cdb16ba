// The NF-e 4.00 / NFC-e in memory: every value the layout carries, as the builder writes it,
// read from a stored outgoing document (nfe_document_reader) or filled by a test or the bench.
// Amounts, quantities and rates are decimal texts with "." as the mark, exactly as the database
// holds them ("1234.5", "0.0000"); the builder rounds each to the decimals its tag allows, so no
// value passes through binary floating point. An empty text is an absent value: the builder
// leaves out an optional tag and writes zero for a mandatory total.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fiscal::nfe::xml {

struct Address {
  std::string street;                 // xLgr
  std::string number;                 // nro
  std::string complement;             // xCpl
  std::string district;               // xBairro
  std::string city_code;              // cMun, IBGE 7 digits
  std::string city;                   // xMun
  std::string state;                  // UF
  std::string zip;                    // CEP, digits
  std::string country_code = "1058";  // cPais (BACEN)
  std::string country = "BRASIL";     // xPais
  std::string phone;                  // fone, digits
};

// A document the note refers to: an NF-e by its access key, or a printed model 1/1A note.
struct Reference {
  std::string access_key;  // refNFe, 44 digits; when empty the printed-note fields hold
  std::string state_code;  // refNF/cUF
  std::string year_month;  // refNF/AAMM
  std::string cnpj;        // refNF/CNPJ
  std::string model = "01";
  std::string series;
  std::string number;
};

struct Ide {
  std::string state_code;    // cUF (IBGE), also the first two digits of the access key
  std::string random_code;   // cNF, 8 digits
  std::string nature;        // natOp
  std::string model = "55";  // mod: "55" NF-e, "65" NFC-e
  std::string series;        // serie
  std::string number;        // nNF
  std::string issued_at;     // dhEmi, "yyyy-MM-ddThh:mm:ss-03:00"
  std::string left_at;       // dhSaiEnt (NF-e only); empty: absent
  int operation = 1;         // tpNF: 0 entry, 1 exit
  int destination = 1;       // idDest: 1 internal, 2 interstate, 3 abroad
  std::string city_code;     // cMunFG
  int print_format = 1;      // tpImp: 1 portrait, 2 landscape, 4 NFC-e DANFE
  int emission_type = 1;     // tpEmis
  int environment = 2;       // tpAmb: 1 production, 2 homologation
  int purpose = 1;           // finNFe: 1 normal, 2 complement, 3 adjustment, 4 return
  int final_consumer = 0;    // indFinal
  int presence = 1;          // indPres
  std::string process_version = "VoqMarn 5.0";  // verProc
  std::string contingency_at;                   // dhCont (tpEmis other than 1)
  std::string contingency_reason;               // xJust
  std::vector<Reference> references;
};

struct Issuer {
  std::string cnpj;  // or cpf
  std::string cpf;
  std::string name;
  std::string trade_name;
  Address address;
  std::string ie;
  std::string ie_st;  // IEST of the destination state
  std::string im;
  std::string cnae;
  int crt = 3;  // 1 Simples Nacional, 2 Simples over the limit, 3 normal, 4 MEI
};

struct Recipient {
  bool present = true;  // an NFC-e to an unnamed consumer carries no dest
  std::string cnpj;
  std::string cpf;
  std::string foreign_id;  // idEstrangeiro, for a recipient abroad
  std::string name;
  std::optional<Address> address;  // optional on an NFC-e
  int ie_indicator = 9;            // indIEDest: 1 contributor, 2 exempt, 9 non-contributor
  std::string ie;
  std::string suframa;
  std::string email;
};

struct IcmsGroup {
  std::string origin = "0";     // orig
  std::string cst;              // two digits (regime normal), or
  std::string csosn;            // three digits (Simples Nacional)
  std::string base_mode = "3";  // modBC
  std::string base;             // vBC
  std::string base_reduction;   // pRedBC
  std::string rate;             // pICMS
  std::string value;            // vICMS
  std::string fcp_base, fcp_rate, fcp_value;
  std::string st_base_mode = "4";  // modBCST
  std::string st_mva;              // pMVAST
  std::string st_base_reduction;   // pRedBCST
  std::string st_base, st_rate, st_value;
  std::string fcp_st_base, fcp_st_rate, fcp_st_value;
  std::string relief_value;                     // vICMSDeson
  std::string relief_reason;                    // motDesICMS
  std::string sn_credit_rate, sn_credit_value;  // pCredSN, vCredICMSSN
};

// The interstate share to a non-contributor (ICMSUFDest).
struct DifalGroup {
  std::string base;  // vBCUFDest
  std::string fcp_base;
  std::string fcp_rate;
  std::string dest_rate;
  std::string inter_rate;
  std::string share_rate = "100";
  std::string fcp_value;
  std::string dest_value;
  std::string origin_value;
};

struct SimpleTax {  // IPI, PIS or COFINS
  std::string cst;
  std::string base;
  std::string rate;
  std::string value;
  std::string enquadramento = "999";  // IPI cEnq
};

// The IBS and CBS of the tax reform (gIBSCBS), when the document carries them.
struct IbsCbsGroup {
  std::string cst;
  std::string class_code;  // cClassTrib
  std::string base;
  std::string ibs_uf_rate, ibs_uf_value;
  std::string ibs_mun_rate, ibs_mun_value;
  std::string cbs_rate, cbs_value;
};

struct Item {
  std::string code;  // cProd
  std::string gtin = "SEM GTIN";
  std::string description;  // xProd
  std::string ncm;
  std::string cest;
  std::string benefit_code;  // cBenef
  std::string cfop;
  std::string unit;
  std::string quantity;
  std::string unit_price;
  std::string total;  // vProd
  std::string freight, insurance, discount, other;
  std::string order_number, order_item;  // xPed, nItemPed
  std::string fci;
  std::string approximate_taxes;  // vTotTrib
  IcmsGroup icms;
  std::optional<DifalGroup> difal;
  std::optional<SimpleTax> ipi;  // absent: no IPI group
  SimpleTax pis{"07"};
  SimpleTax cofins{"07"};
  std::optional<IbsCbsGroup> ibs_cbs;
  std::string returned_percent;  // impostoDevol/pDevol
  std::string returned_ipi;      // impostoDevol/IPI/vIPIDevol
  std::string additional;        // infAdProd
};

// Every field of ICMSTot, from the document's own totals.
struct Totals {
  std::string icms_base, icms, icms_relief, fcp_dest, icms_dest, icms_origin, fcp;
  std::string st_base, st, fcp_st, fcp_st_withheld;
  std::string products, freight, insurance, discount, import_tax, ipi, ipi_returned;
  std::string pis, cofins, other, total, approximate_taxes;
  // IBSCBSTot, written when any item has an IBS/CBS group.
  std::string ibs_cbs_base, ibs_uf, ibs_mun, cbs;
};

struct Volume {
  std::string quantity, species, brand, numbering, net_weight, gross_weight;
};

struct Transport {
  int freight_mode = 9;  // modFrete
  std::string carrier_cnpj, carrier_cpf, carrier_name, carrier_ie, carrier_address, carrier_city,
      carrier_state;
  std::string plate, plate_state;
  std::vector<Volume> volumes;
};

struct Instalment {
  std::string number;  // nDup, "001"
  std::string due;     // dVenc, "yyyy-MM-dd"
  std::string value;
};

struct Payment {
  std::string means = "01";  // tPag
  std::string value;
  int indicator = -1;       // indPag; -1: absent
  std::string description;  // xPag (tPag 99)
};

struct TechnicalResponsible {  // infRespTec
  std::string cnpj, contact, email, phone;
};

struct NfeModel {
  Ide ide;
  Issuer issuer;
  Recipient recipient;
  std::vector<Item> items;
  Totals totals;
  Transport transport;
  std::string invoice_number;  // cobr/fat/nFat; no fat without it
  std::string invoice_original, invoice_discount, invoice_net;
  std::vector<Instalment> instalments;
  std::vector<Payment> payments;
  std::string change;                               // vTroco
  std::string fisco_info;                           // infAdFisco
  std::string additional_info;                      // infCpl
  std::vector<std::string> authorised_downloaders;  // autXML, CNPJ or CPF digits
  std::optional<TechnicalResponsible> technical;
};

}  // namespace fiscal::nfe::xml
