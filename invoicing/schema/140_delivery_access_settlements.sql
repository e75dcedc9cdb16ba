-- What the invoicing run writes beside a new document: its delivery place, the extension
-- record's stamps and indicators, and the list of CNPJ/CPF the billing branch lets download the
-- NF-e XML.
ALTER TABLE Fiscal_Document_Out_Delivery
  ADD COLUMN IF NOT EXISTS fdodl_entrega_adrr citext,
  ADD COLUMN IF NOT EXISTS fdodl_entrega_numb citext,
  ADD COLUMN IF NOT EXISTS fdodl_entrega_comp citext,
  ADD COLUMN IF NOT EXISTS fdodl_entrega_zip citext,
  ADD COLUMN IF NOT EXISTS fdodl_entrega_neib citext,
  ADD COLUMN IF NOT EXISTS fdodl_entrega_city citext,
  ADD COLUMN IF NOT EXISTS fdodl_entrega_stat citext,
  ADD COLUMN IF NOT EXISTS fdodl_entrega_pais citext,
  ADD COLUMN IF NOT EXISTS fdodl_entrega_cpf_cnpj citext,
  ADD COLUMN IF NOT EXISTS fdodl_entrega_identificacao citext;

ALTER TABLE Fiscal_Document_Out_Acesso_XML
  ADD COLUMN IF NOT EXISTS fdoax_nome citext;

ALTER TABLE Fiscal_Document_Out_Ex
  ADD COLUMN IF NOT EXISTS fiex_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS fiex_cust_retira smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiex_nfe_indPres smallint;

-- The CNPJ or CPF each branch authorises to download its NF-e XML.
CREATE TABLE IF NOT EXISTS Site_Aut_XML (
  saxml_pkey citext PRIMARY KEY DEFAULT NEWID(),
  saxml_site citext,
  saxml_cnpj_cpf citext
);
CREATE INDEX IF NOT EXISTS site_aut_xml_site ON Site_Aut_XML (saxml_site);

-- The finance type that settles a series' titles paid in cash when their payment type names
-- none.
ALTER TABLE Fiscal_Series
  ADD COLUMN IF NOT EXISTS seri_cash_mofi_fkey citext;
