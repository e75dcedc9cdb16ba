-- The Brazilian states as the program's lists show them: the name written as people write it
-- and the place in the lists. Every state list reads them here (core/brazilian_states.h).
ALTER TABLE State_Province
  ADD COLUMN IF NOT EXISTS stap_nome citext,
  ADD COLUMN IF NOT EXISTS stap_ordem smallint;

UPDATE State_Province s SET stap_nome = v.nome, stap_ordem = v.ordem
FROM (VALUES
  ('AC', 'Acre', 1), ('AL', 'Alagoas', 2), ('AP', 'Amapá', 3), ('AM', 'Amazonas', 4),
  ('BA', 'Bahia', 5), ('CE', 'Ceará', 6), ('DF', 'Distrito Federal', 7),
  ('ES', 'Espírito Santo', 8), ('GO', 'Goiás', 9), ('MA', 'Maranhão', 10),
  ('MT', 'Mato Grosso', 11), ('MS', 'Mato Grosso do Sul', 12), ('MG', 'Minas Gerais', 13),
  ('PA', 'Pará', 14), ('PB', 'Paraíba', 15), ('PR', 'Paraná', 16), ('PE', 'Pernambuco', 17),
  ('PI', 'Piauí', 18), ('RJ', 'Rio de Janeiro', 19), ('RS', 'Rio Grande do Sul', 20),
  ('RN', 'Rio Grande do Norte', 21), ('RO', 'Rondônia', 22), ('RR', 'Roraima', 23),
  ('SC', 'Santa Catarina', 24), ('SE', 'Sergipe', 25), ('SP', 'São Paulo', 26),
  ('TO', 'Tocantins', 27)
) AS v (alia, nome, ordem)
WHERE s.stap_coun_fkey = '01001' AND s.stap_alia = v.alia;
