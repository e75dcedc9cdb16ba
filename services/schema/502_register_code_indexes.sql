-- The next free code of each register is read from the end of an index over its code's number.
CREATE INDEX IF NOT EXISTS tipo_de_os_interna_code_number
  ON Tipo_de_OS_Interna (voq_digit_number(right(tosi_pkey::text, 3)));
CREATE INDEX IF NOT EXISTS os_kb_categoria_code_number
  ON OS_KB_Categoria (voq_digit_number(right(oskc_pkey::text, 3)));
CREATE INDEX IF NOT EXISTS veiculos_code_number
  ON Veiculos (voq_digit_number(right(veic_pkey::text, 3)));
