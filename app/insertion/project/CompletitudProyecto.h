#pragma once
// The completeness OKDA of an insertion project's specific data: its partners
// (subtype "ES"), its advised companies and then its project row ("AC"), or
// its project row alone (every other subtype).

#include <vector>

#include "platform/values/Value.h"

// A partner as the rule reads it: its completeness flag and its payment.
struct Socio_Completitud {
    bool completo = false;
    kestro::Value desembolso;  // Null or empty counts 0
};

// "ES": at least one partner, every one complete, and their payments adding up
// to 6000 or more.
bool Socios_Completos(const std::vector<Socio_Completitud>& pvSocios);

enum class Estado_Empresas { Ninguna, Incompleta, Completas };
// "AC": no company, the first incomplete one, or all complete.
Estado_Empresas Estado_De_Empresas(const std::vector<bool>& pvCompletas);

// OKDA of the current project from the records as stored; for "AC" it shows
// 8088 or 8089 when the companies make it false. A list that cannot be read
// gives false.
bool Calcula_OKDA();
