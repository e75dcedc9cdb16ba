// The staging of a supplier's NF-e XML file ("IMPORTAR_XML"), which the inbound document's XML
// import asks of the connector: the file named by the request is read, checked and staged; the
// answer carries the staged id, or why it was refused. The request's name
// "CADEIA_NAO_VERIFICADA" says the user chose to go on although no trusted roots are installed
// to check the signer's chain.
#include "connector/connector.h"
#include "purchasing/inbound/xml_import/staging/nfe_staging.h"

namespace connector {

void add_xml_import_subjects(HandlerTable& t) {
  t["IMPORTAR_XML"] = [](const Request& r, db::Connection& conn) -> Answer {
    const purchasing::xml_import::StagingResult staged = purchasing::xml_import::stage_nfe_file(
        conn, r.sended_value,
        {.accept_unchecked_chain = r.sended_name == "CADEIA_NAO_VERIFICADA", .site = r.site});
    if (!staged.ide_id) return Answer::error(staged.error);
    return {true, "ide_id", std::to_string(*staged.ide_id)};
  };
}

}  // namespace connector
