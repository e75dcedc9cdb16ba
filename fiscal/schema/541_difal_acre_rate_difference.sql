-- Acre takes the DIFAL of a sale to a non-contributor on the double base, with the difference
-- between its internal rate and the interstate rate on that base (LC 55/1997 (AC), as the
-- state's published DIFAL example computes it: 1,000.00 from SP at 7 %, internal 19 %: base
-- (1,000.00 - 70.00) / 0.81 = 1,148.15, DIFAL 1,148.15 x 12 % = 137.78). dfuf_base_dupla 2 is
-- that method; the seeded single base row moves to it, a row a company set otherwise is kept.
UPDATE DIFAL_Base_UF SET dfuf_base_dupla = 2 WHERE dfuf_uf = 'AC' AND dfuf_base_dupla = 0;
