-- The sample training entity's one insertion project, as a load leaves it: its
-- application data, its granted row (the grant is the amount to justify) and
-- its justification row with the amounts at 0 and the justified amount -E.
INSERT INTO TBBSILPR (BSLA_NIF, BSLA_DISCRIMI, BSLA_IDPRO, BSLA_SUBTIPO, BSLA_NUMEXP, BSLA_DENCOR,
  BSLA_TOTAL) VALUES ('G00654321', '000', 1, 'IL', 50, 'Itinerario de inserción', 1000);
INSERT INTO TBBSILPR_G (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, ImporteProySolicitado,
  ImporteSubvProyecto, BSLA_TOTAL_F) VALUES ('G00654321', '000', 'IL', 1, 1000, 1000, 1000);
INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_IDPRO, BSLA_SUBTIPO, BSLA_NUMEXP, BSLA_DENCOR,
  BSLA_TOTAL, BSLA_IMPPRE, BSLA_INGENT, BSLA_INGPRO_J, BSLA_IJUS) VALUES
  ('G00654321', '000', 1, 'IL', 50, 'Itinerario de inserción', 1000, 0, 0, 0, -1000);
