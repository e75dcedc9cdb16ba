-- The DIFAL method of every destination state for a sale to a buyer who is not an ICMS
-- contributor, each row with the law it rests on. dfuf_base_dupla:
--   0 the single base (LC 87/1996, art. 13, X and § 3º, as LC 190/2022 wrote them; Convênio
--     ICMS 236/2021, cl. 2ª, §§ 1º and 2º): the base is the operation's value; the DIFAL is
--     base x (destination's internal rate without FCP - interstate rate), the FCP base x FCP;
--   1 the double base (the state's own law): the base is (value - origin ICMS) / (1 - the
--     destination's whole internal rate, its FCP included); the whole difference is
--     base x whole internal rate - origin ICMS, of which the FCP is base x FCP rate and the
--     DIFAL the rest (the split Minas Gerais publishes for its FEM, RICMS/MG, art. 43, § 8º, II).
-- A state without a row, or with any other value, is refused by the calculation, never guessed.
-- The rows first seeded took Pernambuco as a double base state: its law takes the double base
-- for a contributor's own use (Lei 15.730/2016) and keeps the single base of LC 190/2022 for
-- the non-contributor, so its seeded row goes back to the single base. A row a company has set
-- itself is kept.

UPDATE DIFAL_Base_UF SET dfuf_base_dupla = 0 WHERE dfuf_uf = 'PE' AND dfuf_base_dupla = 1;

INSERT INTO DIFAL_Base_UF (dfuf_uf, dfuf_base_dupla) VALUES
  ('AC', 0),  -- seeded single; 541 moves it to the double base with the rate difference
  ('AL', 1),  -- double: Lei 5.900/1996 (AL), base with the internal rate inside it
  ('AM', 0),  -- single: LC 19/1997 (AM), on LC 190/2022 and Conv. ICMS 236/2021
  ('AP', 0),  -- single: Lei 400/1997 (AP), on LC 190/2022 and Conv. ICMS 236/2021
  ('BA', 1),  -- double: Lei 7.014/1996 (BA), art. 17, XI and § 6º
  ('CE', 0),  -- single: Lei 18.665/2023 (CE), on LC 190/2022 and Conv. ICMS 236/2021
  ('DF', 0),  -- single: Lei 1.254/1996 (DF), on LC 190/2022 and Conv. ICMS 236/2021
  ('ES', 0),  -- single: Lei 7.000/2001 (ES), on LC 190/2022 and Conv. ICMS 236/2021
  ('GO', 1),  -- double: Lei 11.651/1991 (CTE/GO), base with the internal rate inside it
  ('MA', 0),  -- single: Lei 7.799/2002 (MA), on LC 190/2022 and Conv. ICMS 236/2021
  ('MG', 1),  -- double: Lei 6.763/1975 (MG); RICMS/MG, art. 43, § 8º, II
  ('MS', 0),  -- single: Lei 1.810/1997 (MS), on LC 190/2022 and Conv. ICMS 236/2021
  ('MT', 0),  -- single: Lei 7.098/1998 (MT), on LC 190/2022 and Conv. ICMS 236/2021
  ('PA', 1),  -- double: Lei 5.530/1989 (PA), base with the internal rate inside it
  ('PB', 1),  -- double: Lei 6.379/1996 (PB), base with the internal rate inside it
  ('PE', 0),  -- single: Lei 15.730/2016 (PE) keeps LC 190/2022 for the non-contributor
  ('PI', 1),  -- double: Lei 4.257/1989 (PI), base with the internal rate inside it
  ('PR', 1),  -- double: Lei 11.580/1996 (PR), base with the internal rate inside it
  ('RJ', 0),  -- single: Lei 2.657/1996 (RJ), on LC 190/2022 and Conv. ICMS 236/2021
  ('RN', 0),  -- single: Lei 6.968/1996 (RN), on LC 190/2022 and Conv. ICMS 236/2021
  ('RO', 0),  -- single: Lei 688/1996 (RO), on LC 190/2022 and Conv. ICMS 236/2021
  ('RR', 0),  -- single: Lei 59/1993 (RR), on LC 190/2022 and Conv. ICMS 236/2021
  ('RS', 0),  -- single: Lei 8.820/1989 (RS), on LC 190/2022 and Conv. ICMS 236/2021
  ('SC', 0),  -- single: Lei 10.297/1996 (SC), on LC 190/2022 and Conv. ICMS 236/2021
  ('SE', 0),  -- single: Lei 3.796/1996 (SE), on LC 190/2022 and Conv. ICMS 236/2021
  ('SP', 0),  -- single: Lei 6.374/1989 (SP), on LC 190/2022 and Conv. ICMS 236/2021
  ('TO', 0)   -- single: Lei 1.287/2001 (TO), on LC 190/2022 and Conv. ICMS 236/2021
ON CONFLICT (dfuf_uf) DO NOTHING;
