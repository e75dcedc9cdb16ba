-- The product code patterns' register takes its next free code from the table information
-- register, read from the end of the index of the code.
INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Product_Code_Schema', 'paco', 3, 'Padrões de Código', 0)
ON CONFLICT (tabi_pkey) DO NOTHING;
CREATE INDEX product_code_schema_code_number
  ON Product_Code_Schema (lower(paco_ente::text), voq_digit_number(right(paco_pkey::text, 3)));
