-- Inbound fiscal documents and their items, as the cost core reads them (last entry cost,
-- average price) and marks them (whether an item's cost went into its product). The inbound
-- document entry owns these tables and completes them with further columns.

CREATE TABLE IF NOT EXISTS Fiscal_Document_In (
  fiin_pkey citext PRIMARY KEY,
  fiin_code citext,                -- the document number users see
  fiin_moty_fkey citext,           -- movement type
  fiin_date timestamp,             -- issue date
  fiin_in___date timestamp         -- entry date
);

CREATE TABLE IF NOT EXISTS Fiscal_Document_In_Item (
  fiit_pkey citext PRIMARY KEY DEFAULT NEWID(),
  fiit_fiin_fkey citext NOT NULL,
  fiit_prod_fkey citext,
  fiit_qty numeric(19,4),
  fiit_unit_pric numeric(19,6),
  fiit_unit_cust numeric(19,6),
  fiit_fret_rate numeric(19,4) DEFAULT 0,
  fiit_fina_rate numeric(19,4) DEFAULT 0,
  fiit_segu_rate numeric(19,4) DEFAULT 0,
  fiit_desc_rate numeric(19,4) DEFAULT 0,
  fiit_subst_trib_rate numeric(19,4) DEFAULT 0,
  fiit_icms_valor numeric(19,4) DEFAULT 0,
  fiit_upda_cust smallint DEFAULT 0
);
CREATE INDEX IF NOT EXISTS fiscal_document_in_item_document ON Fiscal_Document_In_Item (fiit_fiin_fkey, fiit_prod_fkey);
CREATE INDEX IF NOT EXISTS fiscal_document_in_item_product ON Fiscal_Document_In_Item (fiit_prod_fkey);
