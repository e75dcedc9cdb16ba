// The later commands of the inbound document form: saving, the recalculation switches and the
// recalculation command, the ICMS-ST apportionment, the XML import, the kit explosion and the
// stock-entry packing lists. The form gathers its document (header, items, installments,
// withholdings, CT-e references, XML and purchase-order links) into an InboundDocument, calls
// one of these functions with it and a host, and shows the document again when the host is
// told it changed. The functions ask the user only through the host, and never while a
// transaction of theirs is open.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace purchasing::xml_import {
struct XmlImportRequest;
struct XmlImportResult;
}  // namespace purchasing::xml_import

namespace purchasing::inbound {

struct InboundDocument;  // purchasing/inbound/inbound_document.h

// What a command asks of the form it runs for.
class InboundCommandHost {
 public:
  virtual ~InboundCommandHost() = default;
  // A message box titled with the program's title; the button pressed (vbOK, vbYes, vbNo ...).
  virtual int message(const std::string& text, int buttons) = 0;
  // A text input box; empty when the user cancelled or typed nothing.
  virtual std::string input(const std::string& prompt, const std::string& title) = 0;
  // The document's items, values or lists were changed: the form shows the document again.
  virtual void document_changed() = 0;
  // The document was filled from a supplier's XML, its header included (issuer, number,
  // series, model, emission date, access key and the file): the form shows all of it.
  virtual void document_filled() { document_changed(); }
  // The document was saved and the after-save steps ran: the form is emptied for the next one.
  virtual void document_saved(const std::string& document_key) = 0;
  // The user splits `quantity` of the grade parent over its children: each child's key and
  // quantity, nullopt when she did not.
  virtual std::optional<std::vector<std::pair<std::string, double>>> split_grade(
      const std::string& /*parent_pkey*/, double /*quantity*/) {
    return std::nullopt;
  }
  // The supplier XML import form shown for the document: what it imported, nullopt when the
  // user closed it without importing.
  virtual std::optional<xml_import::XmlImportResult> import_xml(
      const xml_import::XmlImportRequest& request);
};

// "&Salvar": checks the document, gathers the authorisations it needs, saves it and runs the
// steps after saving. True when the document was saved.
bool Salvar_Documento(InboundDocument& doc, InboundCommandHost& host);

// One of the five ICMS and IPI base switches changed (already stored in the document).
void Base_Calculo_Alterada(InboundDocument& doc, InboundCommandHost& host);
// The apportionment switch changed (already stored in the document).
void Rateio_Alterado(InboundDocument& doc, InboundCommandHost& host);
// "Recalcular": recomputes the document on screen after the user confirms.
void Recalcular_Documento(InboundDocument& doc, InboundCommandHost& host);
// "Ratear" beside the ICMS-ST value: spreads a typed ICMS-ST amount over the items.
void Ratear_ICMS_ST(InboundDocument& doc, InboundCommandHost& host);

// "Importar XML": the XML import form stages and links a supplier's (or, with the customer
// option, a returning customer's) NF-e; the document is then filled from its staged rows. True
// when it was filled.
bool Importar_XML(InboundDocument& doc, InboundCommandHost& host);

// "Explodir Estrutura": replaces the item at `item_index` (from 0) by the components of its
// technical sheet.
void Explodir_Estrutura(InboundDocument& doc, int item_index, InboundCommandHost& host);

// The stock-entry packing lists of a saved document: make one, reverse the one whose id is
// given, print the purchase-order packing list.
void Vincular_Romaneio(InboundDocument& doc, InboundCommandHost& host);
void Estornar_Romaneio(InboundDocument& doc, const std::string& list_id, InboundCommandHost& host);
void Imprimir_Romaneio(InboundDocument& doc, InboundCommandHost& host);

}  // namespace purchasing::inbound
