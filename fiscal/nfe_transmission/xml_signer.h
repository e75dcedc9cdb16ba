// The enveloped XML signature of the NF-e layouts: the element carrying an `Id` attribute
// (infNFe, infEvento, infInut) is signed with the A1 certificate's key, RSA-SHA1 over its
// inclusive canonical form (transforms enveloped-signature and C14N, digest SHA-1), and the
// Signature goes as the last child of that element's parent, with the signer's certificate in
// KeyInfo/X509Data/X509Certificate. Signing is done by xmlsec over libxml2.
#pragma once

#include <string>

#include "fiscal/nfe_transmission/a1_certificate.h"

namespace fiscal::nfe_transmission {

// The document text signed: `xml` with its element `element` (local name) signed. The text
// comes back without an XML declaration and with no line breaks inside the signature values.
// Raises std::runtime_error (Portuguese) when the XML does not parse, the element or its Id is
// missing, or the key cannot sign.
std::string sign_enveloped(const std::string& xml, const std::string& element,
                           const A1Certificate& cert);

// The DigestValue of the first signature of a signed document; empty when it has none.
std::string digest_value(const std::string& signed_xml);

// `fragment` inserted right before the Signature child of the document element (where the
// NFC-e's infNFeSupl goes, outside the signed infNFe); raises when there is no Signature.
std::string insert_before_signature(const std::string& signed_xml, const std::string& fragment);

}  // namespace fiscal::nfe_transmission
