-- The bank account types among the type descriptions several tables share, keyed within their
-- table's prefix by `tyde_type`: the bank account register (finance/banks) lists the 'bacc'
-- rows. "4" is the credit account of a customer or supplier, which the finance engine opens
-- and the register never shows.
ALTER TABLE voq_typedescription ADD COLUMN IF NOT EXISTS tyde_type citext;
CREATE INDEX IF NOT EXISTS voq_typedescription_type ON voq_typedescription (tyde_tabl, tyde_type);
INSERT INTO voq_typedescription (tyde_pkey, tyde_tabl, tyde_type, tyde_desc) VALUES
  ('BACC1', 'bacc', '1', 'CONTA CORRENTE'),
  ('BACC2', 'bacc', '2', 'CONTA POUPANÇA'),
  ('BACC3', 'bacc', '3', 'CAIXA'),
  ('BACC4', 'bacc', '4', 'CONTA CRÉDITO'),
  ('BACC5', 'bacc', '5', 'APLICAÇÃO FINANCEIRA')
ON CONFLICT (tyde_pkey) DO NOTHING;
