-- The point-of-sale search looks customers up by any run of digits of their phone or mobile,
-- and the checks before saving compare documents by their digits: expression indexes serve
-- both (trigrams for the contained digits, a plain index for the equal ones).
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX IF NOT EXISTS customer_phon_digits_trgm
  ON Customer USING gin (dbo.Fc_QIX_Pegar_Numeros(cust_phon::text) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS customer_celu_digits_trgm
  ON Customer USING gin (dbo.Fc_QIX_Pegar_Numeros(cust_celu::text) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS customer_docu_01_digits
  ON Customer (dbo.Fc_QIX_Pegar_Numeros(cust_docu_01::text));
CREATE INDEX IF NOT EXISTS customer_docu_02_digits
  ON Customer (dbo.Fc_QIX_Pegar_Numeros(cust_docu_02::text));
