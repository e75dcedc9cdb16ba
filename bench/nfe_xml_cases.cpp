// The NF-e XML goal of the NF-e bench: building the XML of a 100-item NF-e and checking it
// against the schema package in force within 50 ms (p95). The baseline of each case is the same
// work done the plainest fast way: the same document text made by plain concatenation of its
// already formatted values (no model, no formatting, no escaping), then checked by the same
// schema check (and signed and checked again where the case signs); for the stored document,
// its rows are first read through statements prepared once in libpq. The two sides run in turn,
// the order swapped every pair, and "ratio" is the median of ours over the median of the
// baseline; "p95_ms" is ours'. Three cases: the document filled in memory, the same signed as it
// is sent, and the program's path, which reads the stored document (its 100 items, taxes,
// titles) from the database first.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "fiscal/nfe/xml/nfe_document_xml.h"
#include "fiscal/nfe/xml/nfe_schema_validator.h"
#include "fiscal/nfe_transmission/a1_certificate.h"
#include "fiscal/nfe_transmission/tests/authority_standin.h"
#include "fiscal/nfe_transmission/xml_signer.h"
#include "platform/db/connection.h"

namespace {

namespace xml = fiscal::nfe::xml;

constexpr int kItems = 100;

std::string amount(int cents) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d.%02d", cents / 100, cents % 100);
  return buf;
}

// A sale of 100 items with ICMS, IPI, PIS and COFINS, every value already in its XML form.
xml::NfeModel model() {
  xml::NfeModel m;
  m.ide.state_code = "35";
  m.ide.random_code = "44005669";
  m.ide.nature = "VENDA DE MERCADORIA";
  m.ide.series = "1";
  m.ide.number = "123";
  m.ide.issued_at = "2019-05-10T09:00:00-03:00";
  m.ide.city_code = "3550308";
  m.issuer.cnpj = "11222333000181";
  m.issuer.name = "MINHA EMPRESA LTDA";
  m.issuer.address = {"Rua das Flores", "100",       "",   "Centro",
                      "3550308",        "São Paulo", "SP", "01001000"};
  m.issuer.ie = "110042490114";
  m.recipient.cnpj = "04252011000110";
  m.recipient.name = "COMERCIO PAULISTA LTDA";
  m.recipient.address = m.issuer.address;
  m.recipient.ie_indicator = 1;
  m.recipient.ie = "110042490114";
  int total = 0;
  for (int n = 1; n <= kItems; ++n) {
    xml::Item it;
    it.code = "P" + std::to_string(n);
    it.description = "Produto número " + std::to_string(n);
    it.ncm = "61091000";
    it.cfop = "5102";
    it.unit = "UN";
    it.quantity = "2.0000";
    it.unit_price = amount(1000 + n);
    it.total = amount(2 * (1000 + n));
    total += 2 * (1000 + n);
    it.icms.cst = "00";
    it.icms.base = it.total;
    it.icms.rate = "18.00";
    it.icms.value = amount(2 * (1000 + n) * 18 / 100);
    it.pis = {"01", it.total, "1.65", amount(2 * (1000 + n) * 165 / 10000)};
    it.cofins = {"01", it.total, "7.60", amount(2 * (1000 + n) * 760 / 10000)};
    m.items.push_back(it);
  }
  m.totals.products = m.totals.total = m.totals.icms_base = amount(total);
  m.payments.push_back({"01", amount(total)});
  return m;
}

// The same text by plain concatenation of the model's values: no formatting, no escaping.
std::string concatenated(const xml::NfeModel& m, const std::string& key) {
  const xml::Ide& i = m.ide;
  const xml::Address& a = m.issuer.address;
  const auto address = [](const xml::Address& a) {
    return "<xLgr>" + a.street + "</xLgr><nro>" + a.number + "</nro><xBairro>" + a.district +
           "</xBairro><cMun>" + a.city_code + "</cMun><xMun>" + a.city + "</xMun><UF>" + a.state +
           "</UF><CEP>" + a.zip + "</CEP><cPais>" + a.country_code + "</cPais><xPais>" + a.country +
           "</xPais>";
  };
  std::string s;
  s.reserve(8192 + m.items.size() * 1400);
  s += "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe" + key +
       "\" versao=\"4.00\"><ide><cUF>" + i.state_code + "</cUF><cNF>" + i.random_code +
       "</cNF><natOp>" + i.nature + "</natOp><mod>" + i.model + "</mod><serie>" + i.series +
       "</serie><nNF>" + i.number + "</nNF><dhEmi>" + i.issued_at +
       "</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>" + i.city_code +
       "</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>" + key.substr(43) +
       "</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>1</indPres>"
       "<procEmi>0</procEmi><verProc>" +
       i.process_version + "</verProc></ide><emit><CNPJ>" + m.issuer.cnpj + "</CNPJ><xNome>" +
       m.issuer.name + "</xNome><enderEmit>" + address(a) + "</enderEmit><IE>" + m.issuer.ie +
       "</IE><CRT>3</CRT></emit><dest><CNPJ>" + m.recipient.cnpj +
       "</CNPJ><xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"
       "<enderDest>" +
       address(*m.recipient.address) + "</enderDest><indIEDest>1</indIEDest><IE>" + m.recipient.ie +
       "</IE></dest>";
  int n = 0;
  for (const xml::Item& it : m.items) {
    s += "<det nItem=\"" + std::to_string(++n) + "\"><prod><cProd>" + it.code +
         "</cProd><cEAN>SEM GTIN</cEAN><xProd>" + it.description + "</xProd><NCM>" + it.ncm +
         "</NCM><CFOP>" + it.cfop + "</CFOP><uCom>" + it.unit + "</uCom><qCom>" + it.quantity +
         "</qCom><vUnCom>" + it.unit_price + "</vUnCom><vProd>" + it.total +
         "</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>" + it.unit + "</uTrib><qTrib>" +
         it.quantity + "</qTrib><vUnTrib>" + it.unit_price +
         "</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST>"
         "<modBC>3</modBC><vBC>" +
         it.icms.base + "</vBC><pICMS>" + it.icms.rate + "</pICMS><vICMS>" + it.icms.value +
         "</vICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST>"
         "<vBC>" +
         it.pis.base + "</vBC><pPIS>" + it.pis.rate + "</pPIS><vPIS>" + it.pis.value +
         "</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>" + it.cofins.base +
         "</vBC><pCOFINS>" + it.cofins.rate + "</pCOFINS><vCOFINS>" + it.cofins.value +
         "</vCOFINS></COFINSAliq></COFINS></imposto></det>";
  }
  const xml::Totals& t = m.totals;
  s += "<total><ICMSTot><vBC>" + t.icms_base +
       "</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00"
       "</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>" +
       t.products +
       "</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>"
       "0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>"
       "0.00</vOutro><vNF>" +
       t.total +
       "</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp><pag><detPag><tPag>01"
       "</tPag><vPag>" +
       m.payments[0].value + "</vPag></detPag></pag></infNFe></NFe>";
  return s;
}

// Ours and the baseline in turn, the order swapped every pair, by their medians; ours' p95.
template <class Ours, class Bare>
void measure_pairs(benchmark::State& state, Ours&& ours, Bare&& bare) {
  bench_support::Percentile p95;
  bench_support::measure_pair_medians(
      state, 1, "bare", [&](int) { bare(); }, "ours",
      [&](int) {
        p95.start();
        ours();
        p95.stop();
      });
  p95.report(state);
}

void BM_BuildAndValidate100Items(benchmark::State& state) {
  const xml::NfeModel m = model();
  const xml::NfeXmlResult first = xml::build_nfe_xml(m);
  if (concatenated(m, first.access_key) != first.xml) {
    state.SkipWithError("the concatenated text is not the built one");
    return;
  }
  if (!xml::validate_unsigned(first.xml).valid()) {
    state.SkipWithError(xml::validate_unsigned(first.xml).text().c_str());
    return;
  }
  measure_pairs(
      state,
      [&] {
        const xml::NfeXmlResult r = xml::build_nfe_xml(m);
        benchmark::DoNotOptimize(xml::validate_unsigned(r.xml).valid());
      },
      [&] {
        benchmark::DoNotOptimize(xml::validate_unsigned(concatenated(m, first.access_key)).valid());
      });
}
BENCHMARK(BM_BuildAndValidate100Items)->Unit(benchmark::kMillisecond);

// What is sent: built, checked, signed with an A1 certificate (a test one, made with OpenSSL)
// and the signed document checked again.
void BM_BuildValidateSign100Items(benchmark::State& state) {
  namespace tx = fiscal::nfe_transmission;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("nfe_bench_pki_" + std::to_string(::getpid()));
  const tx::test::TestPki pki = tx::test::TestPki::make(folder, "bench-A1");
  const tx::A1Certificate cert = tx::A1Certificate::load(pki.a1.string(), pki.password);
  const xml::NfeModel m = model();
  const xml::NfeXmlResult first = xml::build_nfe_xml(m);
  const std::string signed_first = tx::sign_enveloped(first.xml, "infNFe", cert);
  if (!xml::validate_nfe(signed_first).valid()) {
    state.SkipWithError(xml::validate_nfe(signed_first).text().c_str());
    return;
  }
  measure_pairs(
      state,
      [&] {
        const xml::NfeXmlResult r = xml::build_nfe_xml(m);
        if (!xml::validate_unsigned(r.xml).valid()) return;
        const std::string signed_xml = tx::sign_enveloped(r.xml, "infNFe", cert);
        benchmark::DoNotOptimize(xml::validate_nfe(signed_xml).valid());
      },
      [&] {
        const std::string text = concatenated(m, first.access_key);
        if (!xml::validate_unsigned(text).valid()) return;
        benchmark::DoNotOptimize(
            xml::validate_nfe(tx::sign_enveloped(text, "infNFe", cert)).valid());
      });
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_BuildValidateSign100Items)->Unit(benchmark::kMillisecond);

// The program's path: the stored document read, built and checked.
void BM_StoredDocument100Items(benchmark::State& state) {
  bench_support::use_database(bench_support::new_database());
  bench_support::sign_in();
  db::Connection& c = Session().Connection();
  c.execute_script(
      "UPDATE Site SET site_docu_01 = '11222333000181', site_docu_02 = '110042490114',"
      " site_desc = 'MINHA EMPRESA LTDA', site_addr = 'Rua das Flores', site_numb = '100',"
      " site_neib = 'Centro', site_city = 'São Paulo', site_zip = '01001000'"
      " WHERE site_code = '001';"
      "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('1', '55');"
      "INSERT INTO Product (prod_pkey, prod_code, prod_desc, prod_fisc_clas, prod_unit)"
      " SELECT 'P' || n, 'P' || n, 'Produto ' || n, '61091000', 'UN'"
      " FROM generate_series(1, 100) n;"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_seri, fiou_date, fiou_stat,"
      " fiou_docu_numb, fiou_clas_desc, fiou_cust_desc, fiou_cust_docu_01, fiou_cust_docu_02,"
      " fiou_deli_adrr, fiou_deli_numb, fiou_deli_neib, fiou_deli_city, fiou_deli_stat,"
      " fiou_deli_zip, fiou_prod_valu, fiou_valu, fiou_tax1_basi_valo, fiou_tax1_valu)"
      " VALUES ('D', '001', '1', '2019-05-10 09:00', '2', '0000000123', 'VENDA',"
      " 'COMERCIO PAULISTA LTDA', '04252011000110', '110042490114', 'Rua A', '1', 'Centro',"
      " 'São Paulo', 'SP', '01002000', 210100, 210100, 210100, 37818);"
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey) VALUES ('D');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_sequ, fiot_prod_desc, fiot_prod_ncm, fiot_prod_unit, fiot_qty, fiot_unit_pric,"
      " fiot_total, fiot_clas_fkey, fiot_prod_trib_situ_a, fiot_prod_trib_situ, fiot_tax1_rate,"
      " fiot_icms_valor_base, fiot_icms_valor, fiot_cstp_fkey, fiot_cstc_fkey)"
      " SELECT 'I' || n, 'D', 'P' || n, lpad(n::text, 4, '0'), 'Produto ' || n, '61091000', 'UN',"
      " 2, 1000 + n, 2 * (1000 + n), '5102', '0', '00', 18, 2 * (1000 + n),"
      " round(2 * (1000 + n) * 0.18, 2), '07', '07' FROM generate_series(1, 100) n;"
      "ANALYZE;");
  const xml::NfeXmlResult first = xml::build_document_nfe(c, "D");
  const xml::ValidationResult checked = xml::validate_unsigned(first.xml);
  if (!first.ok() || !checked.valid()) {
    state.SkipWithError(("the stored document does not pass: " + checked.text()).c_str());
    return;
  }
  const xml::NfeModel m = model();
  const std::string key = xml::build_nfe_xml(m).access_key;
  // The baseline reads the document's rows (header with its extension, items with their
  // products, titles) through statements prepared once, every value read.
  bench_support::BareConnection bare(c.params());
  bare.prepare("head",
               "SELECT d.*, x.* FROM Fiscal_Document_Out d LEFT JOIN Fiscal_Document_Out_Ex x ON"
               " x.fiex_fiou_fkey = d.fiou_pkey WHERE d.fiou_pkey = $1");
  bare.prepare("items",
               "SELECT i.*, p.prod_code FROM Fiscal_Document_Out_Item i LEFT JOIN Product p ON"
               " p.prod_pkey = i.fiot_prod_fkey WHERE i.fiot_fiou_fkey = $1 ORDER BY i.fiot_sequ");
  bare.prepare("titles",
               "SELECT * FROM Account_ToReceive WHERE tore_fiou_fkey = $1 ORDER BY tore_sequ");
  measure_pairs(
      state,
      [&] {
        const xml::NfeXmlResult r = xml::build_document_nfe(c, "D");
        benchmark::DoNotOptimize(xml::validate_unsigned(r.xml).valid());
      },
      [&] {
        for (const char* statement : {"head", "items", "titles"})
          bare.exec_and_read(statement, {"D"});
        benchmark::DoNotOptimize(xml::validate_unsigned(concatenated(m, key)).valid());
      });
}
BENCHMARK(BM_StoredDocument100Items)->Unit(benchmark::kMillisecond);

}  // namespace
