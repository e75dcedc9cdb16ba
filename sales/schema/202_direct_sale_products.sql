-- What the direct-sale product form writes with a preferred supplier quotation: its order
-- among the supplier's quotations of the product, the user, quantity and discount; and the
-- index the generated product keys are numbered by.
ALTER TABLE Product_Quotation
  ADD COLUMN IF NOT EXISTS proq_sequ integer,
  ADD COLUMN IF NOT EXISTS proq_cuse_fkey citext,
  ADD COLUMN IF NOT EXISTS proq_qty numeric(19,4) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS proq_desconto numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS proq_regi_date timestamp;
CREATE INDEX IF NOT EXISTS product_quotation_id ON Product_Quotation (proq_id);
CREATE INDEX IF NOT EXISTS product_bar_code_lookup ON Product (prod_bar__code);

-- The settings of new direct-sale products: the key prefix, the family (blank: the direct-sale
-- family) and the default manufacturer. A database that already holds a key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('ERP_PRDESCTV_KEY_PREFIX', 'S', '##', 'Prefixo (2 caracteres) da chave de um novo Produto Descartável', 'VoqMarn'),
  ('PROD_DESCARTAVEL_FAL3', 'S', '', 'Família de nível 3 de um novo Produto Descartável (vazio: 01999999)', 'VoqMarn'),
  ('FACTORY_DEFAULT', 'S', '', 'Fabricante padrão (chave) de um novo Produto Descartável', 'VoqMarn')
ON CONFLICT DO NOTHING;
