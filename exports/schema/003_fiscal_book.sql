-- The fiscal-book values of an outgoing document item: what the fiscal book shows, copied
-- from the item when the book editor first opens it and corrected by hand from then on.
ALTER TABLE QIX_Livro_Fiscal
  ADD COLUMN IF NOT EXISTS livr_fiit_fkey citext,
  ADD COLUMN IF NOT EXISTS livr_cfop citext,
  ADD COLUMN IF NOT EXISTS livr_icms_cst_origem citext,
  ADD COLUMN IF NOT EXISTS livr_icms_cst citext,
  ADD COLUMN IF NOT EXISTS livr_icms_csosn citext,
  ADD COLUMN IF NOT EXISTS livr_icms_base_valor numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS livr_icms_valor numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS livr_icms_aliquota numeric(9,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS livr_ipi_cst citext,
  ADD COLUMN IF NOT EXISTS livr_ipi_base_valor numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS livr_ipi_valor numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS livr_ipi_aliquota numeric(9,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS livr_pis_cst citext,
  ADD COLUMN IF NOT EXISTS livr_pis_base_valor numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS livr_pis_valor numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS livr_pis_aliquota numeric(9,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS livr_cofins_base_valor numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS livr_cofins_valor numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS livr_cofins_aliquota numeric(9,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS livr_cofins_cst citext;
-- The book rows are numbered by the core's numbering, which reads the highest key here.
CREATE INDEX IF NOT EXISTS qix_livro_fiscal_number
  ON QIX_Livro_Fiscal (voq_digit_number(btrim(livr_pkey::text)));

-- Who may correct the fiscal book of an item.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name)::uuid::text), name, 'frmLivro_Fiscal_Item', descr
FROM (VALUES ('ALTERAR LIVRO FISCAL DO ITEM',
              'Corrigir os valores do livro fiscal de um item de nota fiscal de saída'))
  AS directive (name, descr)
ON CONFLICT (fuse_pkey) DO NOTHING;
