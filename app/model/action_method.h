#pragma once

#include "base/enum_table.h"

// The methods of the core control protocol; the wire value is the member name.
QUORVANE_ENUM(ActionMethod, message, initClash, getIsInit, forceGc, shutdown, validateConfig,
              updateConfig, getConfig, getProxies, changeProxy, getTraffic, getTotalTraffic,
              resetTraffic, asyncTestDelay, getConnections, closeConnections, resetConnections,
              closeConnection, getExternalProviders, getExternalProvider, updateGeoData,
              updateExternalProvider, sideLoadExternalProvider, startLog, stopLog, startListener,
              stopListener, getCountryCode, getMemory, crash, setupConfig, deleteFile, setState,
              startTun, stopTun, getRunTime, updateDns, getAndroidVpnOptions, getCurrentProfileName)
