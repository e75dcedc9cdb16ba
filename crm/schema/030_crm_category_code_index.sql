-- The next category code is read from the end of this index, not by a scan of the register.
CREATE INDEX IF NOT EXISTS crm_categorias_code_number
  ON CRM_Categorias (voq_digit_number(right(crmc_pkey::text, 3)));
