/* VISA base types, from the names and widths the VISA standard publishes for LP64 platforms.
 * ViBoolean is 16 bits and ViAttrState 64 bits: a caller that binds our library or a vendor's
 * at run time must see the same layout from both. */
#ifndef K2260_VISATYPE_H
#define K2260_VISATYPE_H

#define _VI_FAR
/* Our library defines K2260_VISA_BUILDING_LIBRARY and builds with -fvisibility=hidden: the
 * entries marked _VI_FUNC (and _VI_FUNCC, the variadic ones) are then the only symbols it
 * exports. */
#if defined(K2260_VISA_BUILDING_LIBRARY) && defined(__GNUC__)
#define _VI_FUNC __attribute__((visibility("default")))
#define _VI_FUNCC __attribute__((visibility("default")))
#else
#define _VI_FUNC
#define _VI_FUNCC
#endif
#define _VI_FUNCH
#define _VI_SIGNED signed
#define _VI_PTR *

typedef unsigned long long ViUInt64;
typedef _VI_SIGNED long long ViInt64;
typedef ViUInt64* ViPUInt64;
typedef ViInt64* ViPInt64;
typedef ViUInt64* ViAUInt64;
typedef ViInt64* ViAInt64;

typedef unsigned int ViUInt32;
typedef _VI_SIGNED int ViInt32;
typedef ViUInt32* ViPUInt32;
typedef ViInt32* ViPInt32;
typedef ViUInt32* ViAUInt32;
typedef ViInt32* ViAInt32;

typedef unsigned short ViUInt16;
typedef _VI_SIGNED short ViInt16;
typedef ViUInt16* ViPUInt16;
typedef ViInt16* ViPInt16;
typedef ViUInt16* ViAUInt16;
typedef ViInt16* ViAInt16;

typedef unsigned char ViUInt8;
typedef _VI_SIGNED char ViInt8;
typedef ViUInt8* ViPUInt8;
typedef ViInt8* ViPInt8;
typedef ViUInt8* ViAUInt8;
typedef ViInt8* ViAInt8;

typedef char ViChar;
typedef ViChar* ViPChar;
typedef ViChar* ViAChar;

typedef unsigned char ViByte;
typedef ViByte* ViPByte;
typedef ViByte* ViAByte;

typedef void* ViAddr;
typedef ViAddr* ViPAddr;
typedef ViAddr* ViAAddr;

typedef float ViReal32;
typedef ViReal32* ViPReal32;
typedef ViReal32* ViAReal32;

typedef double ViReal64;
typedef ViReal64* ViPReal64;
typedef ViReal64* ViAReal64;

typedef ViPByte ViBuf;
typedef const ViByte* ViConstBuf;
typedef ViPByte ViPBuf;
typedef ViPByte* ViABuf;

typedef ViPChar ViString;
typedef const ViChar* ViConstString;
typedef ViPChar ViPString;
typedef ViPChar* ViAString;

typedef ViString ViRsrc;
typedef ViConstString ViConstRsrc;
typedef ViString ViPRsrc;
typedef ViString* ViARsrc;

typedef ViUInt16 ViBoolean;
typedef ViBoolean* ViPBoolean;
typedef ViBoolean* ViABoolean;

typedef ViInt32 ViStatus;
typedef ViStatus* ViPStatus;
typedef ViStatus* ViAStatus;

typedef ViUInt32 ViVersion;
typedef ViVersion* ViPVersion;
typedef ViVersion* ViAVersion;

typedef ViUInt32 ViObject;
typedef ViObject* ViPObject;
typedef ViObject* ViAObject;

typedef ViObject ViSession;
typedef ViSession* ViPSession;
typedef ViSession* ViASession;

typedef ViUInt32 ViAttr;

#define VI_NULL 0
#define VI_TRUE 1
#define VI_FALSE 0

#define VI_SUCCESS 0L

#endif
